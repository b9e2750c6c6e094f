/*
 * Defines the two tables of the wedding database, PELMORA for guests and WED_BUDGET for the
 * budget, and checks, upgrades and builds them through the dao layer. CheckWeddingDatabase raises
 * at the first problem it finds. UpgradeWeddingDatabase and the Append functions record each
 * failure in an ErrorState and go on to the next step. CheckDatabaseToImport runs the check and
 * then the upgrade on a snapshot, so a file is taken only when both succeed.
 */
#include "wedding_schema.h"

namespace mdlWedding {

// AppendBudgetTable makes each of these 30 names a required currency field. A check of an existing
// budget table requires every one of them.
const char* const kBudgetFields[30] = {
    "B_DRESS", "B_SUIT", "B_SHOES", "B_JEWEL", "B_HAIR_DESIGN", "B_MAKEUP", "B_RINGS", "B_FLOWERS",
    "B_INV", "B_RABBINATE", "B_RABBI", "B_GARDEN", "B_KAITRING", "B_BAR", "B_PRODUCER",
    "B_ENGAGEMENT", "B_SHABAT_HATAN", "B_STILS", "B_VIDEO", "B_MUSIC", "B_LIGHTING",
    "B_CEREMONY_DESIGN", "B_TABLE_DESIGN", "B_COCKTAIL", "B_SOUCENIR_GIFT", "B_CAR", "B_SECURITY",
    "B_GIMMICK", "B_TIPS", "B_EXTRA"};

// The guest table's 13 fields in creation order. The size counts for text fields, and
// CreateWeddingField applies the two flags.
const WeddingField kWeddingFields[13] = {
    {"FIRST_NAME", dao::dbText, 20, true, false},   {"FAMILY_NAME", dao::dbText, 20, true, false},
    {"INV_NUM", dao::dbByte, 0, false, false},      {"REMARK", dao::dbText, 40, false, true},
    {"LIST_GROUP", dao::dbText, 50, false, false},  {"CHECK", dao::dbInteger, 0, false, false},
    {"PHONES", dao::dbText, 30, false, true},       {"CONFIRM", dao::dbByte, 0, true, false},
    {"TABLE_NO", dao::dbByte, 0, false, false},     {"INV_STATUS", dao::dbBoolean, 0, false, false},
    {"ADDRESS", dao::dbText, 50, false, true},      {"PRESENT_TYPE", dao::dbByte, 0, false, false},
    {"PRESENT", dao::dbText, 20, false, true},
};

namespace {

// The three fields that an older file lacks and the upgrade adds.
bool addedByUpgrade(const char* name) {
  // The check skips these three fields, and they are the only fields the upgrade adds.
  return qstrcmp(name, "ADDRESS") == 0 || qstrcmp(name, "PRESENT_TYPE") == 0 || qstrcmp(name, "PRESENT") == 0;
}

// CHECK is never read, so a file without it serves as well.
bool readByProgram(const char* name) { return qstrcmp(name, "CHECK") != 0; }

[[noreturn]] void raiseMissing(const QString& table, const QString& field) {
  // Raises error 3265, naming the table as missing when the field is empty and otherwise the field
  // within that table.
  platform::Raise(3265, field.isEmpty() ? QStringLiteral("Table '%1' is missing.").arg(table)
                                        : QStringLiteral("Field '%1' of table '%2' is missing.").arg(field, table));
}

bool hasTable(dao::Database& db, const QString& name) {
  // Table names match in any letter case.
  for (int i = 0; i < db.TableDefs().Count(); ++i)
    if (db.TableDefs()[i].Name().compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Spelled exactly: the upgrade, too, takes a field in other letters for none.
bool hasField(dao::TableDef& table, const QString& name) {
  for (int i = 0; i < table.Fields().Count(); ++i)
    if (table.Fields()[i].Name() == name) return true;
  return false;
}

bool hasFieldNamed(dao::Database& db, const QString& table, const QString& name) {
  // Looks the table up by name through TableDefs(), then scans its fields by exact spelling.
  return hasField(db.TableDefs()(table), name);
}

}  // namespace

void CheckWeddingDatabase(dao::Database& db) {
  // Integrity is checked before any table is examined.
  db.CheckIntegrity();
  const QString guests = QStringLiteral("PELMORA");
  if (!hasTable(db, guests)) raiseMissing(guests, QString());
  // Passes the table's name as the file stores it, which may differ in case from PELMORA.
  db.CheckPlainTable(db.TableDefs()(guests).Name());
  for (const WeddingField& spec : kWeddingFields) {
    const QString name = QString::fromLatin1(spec.name);
    // For example, a file lacking ADDRESS passes because the upgrade adds it, and one lacking
    // CHECK passes because CHECK is never read. One lacking FIRST_NAME raises.
    if (readByProgram(spec.name) && !addedByUpgrade(spec.name) && !hasFieldNamed(db, guests, name))
      raiseMissing(guests, name);
  }
  const QString budget = QStringLiteral("WED_BUDGET");
  // A file without a budget table still passes, because the upgrade creates one.
  if (!hasTable(db, budget)) return;
  db.CheckPlainTable(db.TableDefs()(budget).Name());
  for (const char* field : kBudgetFields)
    if (!hasFieldNamed(db, budget, QString::fromLatin1(field))) raiseMissing(budget, QString::fromLatin1(field));
}

bool UpgradeWeddingDatabase(dao::Database& db, platform::ErrorState& err) {
  bool changed = false;
  const QString guests = QStringLiteral("PELMORA");
  for (const WeddingField& spec : kWeddingFields) {
    // Each of the three fields is added in its own err step, so one failed append does not stop
    // the next.
    if (!addedByUpgrade(spec.name)) continue;
    const QString name = QString::fromLatin1(spec.name);
    err([&] {
      if (hasFieldNamed(db, guests, name)) return;
      dao::TableDef& table = db.TableDefs()(guests);
      table.Fields().Append(CreateWeddingField(table, spec, name));
      changed = true;
    });
  }
  err([&] {
    bool hasBudget = false;
    for (int i = 0; i < db.TableDefs().Count(); ++i)
      if (db.TableDefs()[i].Name() == QLatin1String("WED_BUDGET")) hasBudget = true;
    if (!hasBudget) {
      AppendBudgetTable(db, err);
      changed = true;
    }
  });
  // Returns true when any field or the budget table was added, even if a later step failed.
  // Failures stay in err for the caller.
  return changed;
}

void CheckDatabaseToImport(const QByteArray& image, const QString& name) {
  auto db = dao::DBEngine::instance().OpenSnapshot(image, name);
  CheckWeddingDatabase(*db);
  platform::ErrorState err;
  // Upgrade errors are collected and the database is closed before the first error is thrown, so
  // this path closes the snapshot before it raises.
  UpgradeWeddingDatabase(*db, err);
  db->Close();
  if (err.failed()) throw err.first();
}

std::shared_ptr<dao::Field> CreateWeddingField(dao::TableDef& table, const WeddingField& spec, const QString& name) {
  auto field = table.CreateField(name, spec.type, spec.size);
  // The zero-length flag is set only on text fields, while required is set on every type.
  if (spec.type == dao::dbText) field->SetAllowZeroLength(spec.zeroLength);
  field->SetRequired(spec.required);
  return field;
}

void AppendWeddingTable(dao::Database& db, platform::ErrorState& err) {
  std::shared_ptr<dao::TableDef> table;
  err([&] { table = db.CreateTableDef(QStringLiteral("PELMORA")); });
  // A failed CreateTableDef leaves its error in err and no table to fill.
  if (!table) return;
  for (const WeddingField& spec : kWeddingFields)
    err([&] { table->Fields().Append(CreateWeddingField(*table, spec, QString::fromLatin1(spec.name))); });
  // The table is appended after its fields, holding whichever of them were appended.
  err([&] { db.TableDefs().Append(table); });
}

void AppendBudgetTable(dao::Database& db, platform::ErrorState& err) {
  std::shared_ptr<dao::TableDef> table;
  err([&] { table = db.CreateTableDef(QStringLiteral("WED_BUDGET")); });
  if (!table) return;
  for (const char* name : kBudgetFields) {
    err([&] {
      auto field = table->CreateField(QString::fromLatin1(name), dao::dbCurrency);
      // Every budget amount is a required field.
      field->SetRequired(true);
      table->Fields().Append(field);
    });
  }
  err([&] { db.TableDefs().Append(table); });
}

}  // namespace mdlWedding
