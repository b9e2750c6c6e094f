#pragma once
// The options window over a started program: pelmora.ini with the names, the
// limits and a fourth group, Wed.mdb in place, the main window loaded.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "app/frmOptions.h"
#include "app/mdlFileINI.h"
#include "app/mdlWedding.h"
#include "guestlist/frmPelmora.h"
#include "seating/frmTableMap.h"
#include "support/files.h"
#include "support/testsupport.h"
#include "support/weddingdb.h"

namespace optionstest {

using namespace mdlWedding;
using testsupport::prompts;

inline const QString kCouple = QStringLiteral("דני ודנה");
inline const QString kHis = QStringLiteral("משפחת כהן");
inline const QString kHer = QStringLiteral("משפחת לוי");
inline const QString kFriends = QStringLiteral("חברים");

inline const QString kFieldsMsg = QStringLiteral("כל השדות חייבים להיות מלאים");
inline const QString kNumberMsg = QStringLiteral("הערך אינו מספר חוקי");
inline const QString kTablesMsg = QStringLiteral("לא ניתן להגדיר יותר מ-100 שולחנות");
inline const QString kChairsMsg = QStringLiteral("לא ניתן להגדיר יותר מ-15 כסאות לשולחן");
inline const QString kAtLeastMsg = QStringLiteral("חובה להזין לפחות שולחן אחד וכיסא אחד");
inline const QString kSeatedChairsMsg = QStringLiteral("לא ניתן לבטל כסאות לשולחן שמושבים בהם אורחים");
inline const QString kSeatedTablesMsg = QStringLiteral("לא ניתן לבטל שולחנות שמושבים בהם מוזמנים");
inline const QString kEmptyGroupMsg = QStringLiteral("לא ניתן להגדיר קבוצה ריקה");
inline const QString kDuplicateMsg = QStringLiteral("קבוצה דומה כבר קיימת במאגר");
inline const QString kMainGroupMsg = QStringLiteral("לא ניתן להסיר\\לעדכן שלושת הקבוצות הראשיות");
inline const QString kTooManyGroupsMsg = QStringLiteral("לא ניתן להגדיר יותר מ-255 קבוצות");
inline const QString kNotStoredMsg = QStringLiteral("!ההגדרות לא נשמרו");

inline QString option(const QString& key) { return mdlFileINI::ReadINI(IniFile(), "Options", key, "<none>"); }
inline QString group(int i) {
  return mdlFileINI::ReadINI(IniFile(), "UserGroups", "Group-" + QString::number(i), "<none>");
}
inline QByteArray iniBytes() { return testsupport::readFile(IniFile()); }

// The state after start-up: the options in pelmora.ini, Wed.mdb in place, the
// main window and the (hidden) tables map loaded.
inline void startProgram(quint8 tables = 20, quint8 chairs = 10) {
  g_Couple = kCouple;
  g_HisFamily = kHis;
  g_HerFamily = kHer;
  g_MaxTables = tables;
  g_MaxChairs = chairs;
  g_WeddingDate = QDateTime(QDate(2031, 6, 12), QTime(0, 0));
  g_NumOfGroups = 4;
  g_UserGroups = {kCouple, kHis, kHer, kFriends, QString()};
  mdlFileINI::SaveOptions();
  if (!QFile::exists(DatabaseFile())) testsupport::makeWeddingDb();
  frmPelmora::Default();
  prompts().clearShown();
}

// A fresh program folder with the program started in it.
struct StartedProgram : testsupport::ProgramFolder {
  explicit StartedProgram(quint8 tables = 20, quint8 chairs = 10) { startProgram(tables, chairs); }
};

// A fresh options window, as the options command opens it.
inline frmOptions& openOptions() {
  frmOptions::Unload();
  testsupport::processEvents();
  return frmOptions::Default();
}

// Replaces a box's text as a user does: select all, type.
inline void retype(QLineEdit* box, const QString& text) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  testsupport::typeText(box, text);
}

// The group each invitation is stored in, by family name.
inline QMap<QString, QString> storedGroups() {
  QMap<QString, QString> groups;
  for (const QVariantMap& row : testsupport::readInvitations())
    groups.insert(row.value(QStringLiteral("FAMILY_NAME")).toString(), row.value(QStringLiteral("LIST_GROUP")).toString());
  return groups;
}

inline void addToGroup(const QString& family, int group) {
  testsupport::Invitation inv;
  inv.familyName = family;
  inv.firstName = QStringLiteral("ומשפחתו");
  inv.listGroup = QString::number(group);
  inv.phones = inv.remark = inv.address = inv.present = QString("");
  testsupport::addInvitation(inv);
}

}  // namespace optionstest
