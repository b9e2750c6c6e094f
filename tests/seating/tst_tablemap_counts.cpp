// The tables map's list: each table's people and names recounted from Wed.mdb,
// fewer tables, more people than chairs, and rows it cannot show as they are.
#include <QLabel>

#include "platform/vberror.h"
#include "seating/frmTable.h"
#include "tablemap_fixture.h"

using namespace tablemaptest;

namespace {

const QString kEmpty = QStringLiteral(".שולחן ריק מאנשים");

QString overLimit(int chairs) {
  return QStringLiteral("לא ניתן להושיב יותר מ- ") + QString::number(chairs) + QStringLiteral(" איש בשולחן");
}

}  // namespace

class TableMapCountsTest : public QObject {
  Q_OBJECT
 private slots:
  void emptyWeddingAndUnseatedInvitations() {
    WeddingFolder folder(8, 12);
    // Not seated: no table, table 0.
    addInvitation(QStringLiteral("כהן"), QStringLiteral("דוד"), 4, QVariant());
    addInvitation(QStringLiteral("לוי"), QStringLiteral("שרה"), 2, 0);
    frmTableMap& map = showMap();
    QCOMPARE(map.lvwTable->ItemCount(), 8);
    for (int t = 1; t <= 8; ++t) {
      QCOMPARE(map.lvwTable->ItemText(t), kPrefix + QStringLiteral("0"));
      QCOMPARE(g_Tables[t].Count, quint8(0));
      QVERIFY(g_Tables[t].Names.isEmpty());
    }
    QCOMPARE(g_Tables.size(), 9);
    QCOMPARE(g_TableViewMode, quint8(1));
    QCOMPARE(map.lvwTable->SelectedItem(), 1);

    clickItem(map, 4);
    QCOMPARE(map.lvwTable->SelectedItem(), 4);
    QCOMPARE(g_SelTable, quint8(4));
    QVERIFY(!seatCommandsEnabled(map));

    prompts().answer(platform::vbOK);
    doubleClickItem(map, 4);
    QCOMPARE(prompts().messages(), QStringList{kEmpty});
    QCOMPARE(prompts().shown().first().style, int(platform::vbOKOnly));
    QCOMPARE(g_SelTablePeople, quint8(0));

    // The disabled toolbar button does nothing; the pop-up command does the same as a double click.
    prompts().clearShown();
    map.Toolbar1->Click(5);
    QVERIFY(prompts().shown().isEmpty());
  }

  void countsAndNamesPerTable() {
    WeddingFolder folder(6, 15);
    addInvitation(QStringLiteral("כהן"), QStringLiteral("דוד"), 3, 2);
    addInvitation(QStringLiteral("לוי"), QStringLiteral("שרה"), 4, 2);
    addInvitation(QStringLiteral("מזרחי"), QStringLiteral("יוסי"), 12, 5);
    addInvitation(QStringLiteral("אבו"), QStringLiteral("רון"), 2, 3);
    addInvitation(QStringLiteral("זהבי"), QStringLiteral("טל"), 1, QVariant());
    addInvitation(QStringLiteral("בן דוד"), QStringLiteral("מיכל"), 5, 3);
    frmTableMap& map = showMap();

    QCOMPARE(map.lvwTable->ItemText(2), kPrefix + QStringLiteral("7"));
    QCOMPARE(map.lvwTable->ItemText(5), kPrefix + QStringLiteral("12"));
    QCOMPARE(map.lvwTable->ItemText(3), kPrefix + QStringLiteral("7"));
    QCOMPARE(map.lvwTable->ItemText(1), kPrefix + QStringLiteral("0"));
    QCOMPARE(map.PeopleAtTable(2), 7);
    QCOMPARE(map.PeopleAtTable(5), 12);
    QCOMPARE(g_Tables[5].Count, quint8(12));
    // Names in the order the database returns the rows, each followed by " , ".
    QCOMPARE(g_Tables[3].Names, QStringLiteral("אבו רון , בן דוד מיכל , "));
    QCOMPARE(g_Tables[2].Names, QStringLiteral("כהן דוד , לוי שרה , "));
    // The map does not write the names.
    QCOMPARE(map.lvwTable->SubItem(3, 1), QString());

    clickItem(map, 5);
    QCOMPARE(g_SelTable, quint8(5));
    QVERIFY(seatCommandsEnabled(map));
    doubleClickItem(map, 5);  // the seat view opens; no message
    QVERIFY(prompts().shown().isEmpty());
    QCOMPARE(g_SelTablePeople, quint8(12));
    clickItem(map, 1);
    QVERIFY(!seatCommandsEnabled(map));

    // The detailed list shows the names in its second column.
    map.Toolbar1->Click(1);  // the places saved
    map.Toolbar1->Click(8);
    QVERIFY(prompts().shown().isEmpty());  // no question on leaving the map while nothing moved since
    QCOMPARE(map.lvwTable->View(), platform::ListView::lvwReport);
    QCOMPARE(map.lvwTable->SubItem(3, 1), QStringLiteral("אבו רון , בן דוד מיכל , "));
    QAbstractItemView* report = map.lvwTable->ReportView();
    QCOMPARE(report->model()->index(2, 1).data().toString(), QStringLiteral("אבו רון , בן דוד מיכל , "));
    QCOMPARE(report->model()->index(1, 0).data().toString(), kPrefix + QStringLiteral("7"));
    QCOMPARE(report->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("מספר השולחן"));
    QCOMPARE(report->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("רשימת האנשים"));
    const double w = map.lvwTable->WidthTwips();
    QVERIFY(w > 0);
    QVERIFY(qAbs(map.lvwTable->ColumnHeaderWidth(1) - w / 4) < 1);
    QVERIFY(qAbs(map.lvwTable->ColumnHeaderWidth(1) + map.lvwTable->ColumnHeaderWidth(2) - w) < 1);

    // A change in the database shows at the next recount.
    addInvitation(QStringLiteral("פרץ"), QStringLiteral("עדי"), 2, 5);
    map.InitTableView(g_TableViewMode);
    QCOMPARE(map.lvwTable->ItemText(5), kPrefix + QStringLiteral("14"));
    QCOMPARE(map.lvwTable->SubItem(5, 1), QStringLiteral("מזרחי יוסי , פרץ עדי , "));
  }

  void rebuildForFewerTables() {
    WeddingFolder folder(100, 15);
    frmTableMap& map = showMapWithCohen(15);
    QCOMPARE(map.lvwTable->ItemCount(), 100);
    QCOMPARE(map.lvwTable->ItemText(100), kPrefix + QStringLiteral("0"));
    prompts().answer(platform::vbCancel);
    map.ChangeTableViewMode(2);
    QCOMPARE(prompts().messages(), QStringList{kSaveQuestion});
    clickItem(map, 30);

    g_MaxTables = 20;
    map.InitTableSetting();
    QCOMPARE(map.lvwTable->ItemCount(), 20);
    QCOMPARE(g_Tables.size(), 21);
    QCOMPARE(g_TableViewMode, quint8(1));
    QCOMPARE(map.lvwTable->View(), platform::ListView::lvwIcon);
    QVERIFY(map.popTableMap->isChecked());
    QCOMPARE(map.lvwTable->ItemText(15), kPrefix + QStringLiteral("3"));
    QCOMPARE(map.lvwTable->ItemText(20), kPrefix + QStringLiteral("0"));
    QCOMPARE(map.lvwTable->SubItem(15, 1), QString());  // fresh items, recounted on the map
    QCOMPARE(map.lvwTable->SelectedItem(), 1);
    QCOMPARE(g_SelTable, quint8(1));
    QCOMPARE(map.lvwTable->ColumnHeaderCount(), 2);
  }

  void peopleFromItemText() {
    QCOMPARE(TablePeopleFromText(QStringLiteral("שולחן של 0")), 0);
    QCOMPARE(TablePeopleFromText(QStringLiteral("שולחן של 7")), 7);
    QCOMPARE(TablePeopleFromText(QStringLiteral("שולחן של 12")), 12);
    QCOMPARE(TablePeopleFromText(QStringLiteral("שולחן של 100")), 100);
    QCOMPARE(TablePeopleFromText(QStringLiteral("17")), 17);  // right after a rebuild: the table number
    QCOMPARE(TablePeopleFromText(QStringLiteral("שולחן של ")), 0);
    QCOMPARE(TablePeopleFromText(QString()), 0);
  }

  void tablesOverTheLimit() {
    WeddingFolder folder(4, 5);
    addInvitation(QStringLiteral("כהן"), QStringLiteral("דוד"), 6, 1);
    addInvitation(QStringLiteral("לוי"), QStringLiteral("שרה"), 8, 2);
    addInvitation(QStringLiteral("גל"), QStringLiteral("נוי"), 4, 3);
    // The load rebuilds and recounts more than once: one message all the same.
    prompts().answer(platform::vbOK);
    frmTableMap& map = showMap();
    QCOMPARE(prompts().messages(), QStringList{overLimit(5)});
    QCOMPARE(prompts().shown().first().style, int(platform::vbOKOnly));
    QCOMPARE(map.lvwTable->ItemText(2), kPrefix + QStringLiteral("8"));  // shown as it is

    prompts().clearShown();
    prompts().answer(platform::vbOK);
    map.InitTableView(1);
    QCOMPARE(prompts().messages(), QStringList{overLimit(5)});

    // Choosing a table over the limit tells so and opens nothing.
    prompts().clearShown();
    prompts().answer(platform::vbOK);
    map.lvwTable->SetSelectedItem(2);
    map.lvwTable_Click();
    map.popTableSitView->trigger();
    QCOMPARE(prompts().messages(), QStringList{overLimit(5)});
    QCOMPARE(g_SelTablePeople, quint8(8));

    // Within the limit again: no message.
    prompts().clearShown();
    g_MaxChairs = 8;
    map.InitTableView(1);
    QVERIFY(prompts().shown().isEmpty());

    // A key that moves the selection does what a click does: from the empty
    // table 4 to table 3, the seat commands come on and the seat view opens on
    // table 3 with its own people.
    clickItem(map, 4);
    QVERIFY(!seatCommandsEnabled(map));
    QTest::keyClick(map.lvwTable->CurrentView(), Qt::Key_Right);
    QCOMPARE(map.lvwTable->SelectedItem(), 3);
    QCOMPARE(g_SelTable, quint8(3));
    QVERIFY(seatCommandsEnabled(map));
    map.popTableSitView->trigger();
    QVERIFY(prompts().shown().isEmpty());
    QCOMPARE(g_SelTablePeople, quint8(4));
    QVERIFY(frmTable::IsLoaded());
    QCOMPARE(frmTable::Default().lblTableNum->text(), QStringLiteral("שולחן מס' 3"));
  }

  void overLimitOncePerAction() {
    testsupport::ProgramFolder folder;
    // As the editor writes them, so that the guest list loads without a word.
    testsupport::Invitation big = guest(QStringLiteral("כהן"), QStringLiteral("דוד"), 9);
    big.tableNo = 2;
    testsupport::Invitation other = big;
    other.familyName = QStringLiteral("לוי");
    other.invNum = 7;
    other.tableNo = 3;
    // Program start: the main window loads the map through a rebuild and then
    // switches it to the map view, each recounting.
    prompts().answer(platform::vbOK);
    loadMainWindow({big, other}, 10, 5);
    QCOMPARE(prompts().messages(), QStringList{overLimit(5)});
    frmTableMap& map = frmTableMap::Default();
    QCOMPARE(map.PeopleAtTable(2), 9);
    testsupport::processEvents();

    // Later actions: a recount alone, a rebuild followed by a recount (as the
    // options' Apply does), a view switch; one message each.
    prompts().clearShown();
    prompts().answer(platform::vbOK);
    map.InitTableView(g_TableViewMode);
    QCOMPARE(prompts().messages(), QStringList{overLimit(5)});
    testsupport::processEvents();

    prompts().clearShown();
    prompts().answer(platform::vbOK);
    map.InitTableSetting();
    map.InitTableView(g_TableViewMode);
    QCOMPARE(prompts().messages(), QStringList{overLimit(5)});
    testsupport::processEvents();

    prompts().clearShown();
    map.Toolbar1->Click(1);  // the places saved: no save question on leaving the map
    prompts().answer(platform::vbOK);
    map.Toolbar1->Click(8);
    QCOMPARE(g_TableViewMode, quint8(2));
    QCOMPARE(prompts().messages(), QStringList{overLimit(5)});
    testsupport::processEvents();

    // A failed recount shows nothing and leaves the next one its message.
    prompts().clearShown();
    QFile::remove(folder.file(QStringLiteral("Wed.mdb")));
    QFile(folder.file(QStringLiteral("Wed.mdb"))).open(QIODevice::WriteOnly);
    QVERIFY_THROWS_EXCEPTION(platform::VbError, map.InitTableView(g_TableViewMode));
    QVERIFY(prompts().shown().isEmpty());
  }

  void rowsTheMapCannotShow() {
    WeddingFolder folder(10, 15);
    addInvitation(QStringLiteral("כהן"), QStringLiteral("דוד"), 3, 50);  // beyond the tables
    addInvitation(QStringLiteral("לוי"), QStringLiteral("שרה"), 2, 3);
    addInvitation(QStringLiteral("גדול"), QStringLiteral("א"), 200, 4);  // together more than a byte
    addInvitation(QStringLiteral("גדול"), QStringLiteral("ב"), 100, 4);
    testsupport::Invitation noCount;
    noCount.familyName = QStringLiteral("בלי");
    noCount.firstName = QStringLiteral("מספר");
    noCount.invNum = QVariant();
    noCount.tableNo = 3;
    addInvitation(noCount);
    prompts().answer(platform::vbOK);
    frmTableMap& map = frmTableMap::Default();
    QCOMPARE(prompts().messages(), QStringList{overLimit(15)});  // table 4 only
    QCOMPARE(map.lvwTable->ItemCount(), 10);
    QCOMPARE(g_Tables.size(), 11);
    QCOMPARE(map.lvwTable->ItemText(3), kPrefix + QStringLiteral("2"));
    QCOMPARE(g_Tables[3].Names, QStringLiteral("לוי שרה , בלי מספר , "));
    // A total beyond 255 stays at 255 and reads as a full table, never as a small one.
    QCOMPARE(g_Tables[4].Count, quint8(255));
    QCOMPARE(map.lvwTable->ItemText(4), kPrefix + QStringLiteral("255"));
    QCOMPARE(map.PeopleAtTable(4), 255);
    int total = 0;
    for (const TableInfo& t : g_Tables) total += t.Count;
    QCOMPARE(total, 2 + 255);
  }
};

PELMORA_TEST(TableMapCountsTest)
#include "tst_tablemap_counts.moc"
