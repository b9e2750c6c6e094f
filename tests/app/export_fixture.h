#pragma once
// Export and import from the main window's menu: scripted dialogs and answers,
// another wedding's files, and the program folder's data files byte for byte.
#include <QFile>
#include <QTemporaryDir>

#include "guestlist/guestlist_fixture.h"
#include "support/files.h"

namespace exporttest {

using platform::Prompt;
using testsupport::prompts;
using testsupport::readFile;
using testsupport::writeFile;

inline const QString kExportOk = QStringLiteral(".פעולת יצוא מבנה הנתונים הצליחה");
inline const QString kImportOk = QStringLiteral(".פעולת יבוא מבנה הנתונים הצליחה");
inline const QString kOwnFile = QStringLiteral("הקובץ שנבחר הוא קובץ הנתונים של התוכנה עצמה. יש לבחור קובץ בתיקייה אחרת.");

// Another wedding's settings: its names (an imported file without them makes
// a first run, as at start) and the keys that tell the files apart.
inline const QByteArray kNames = "[Options]\r\nCouple=Ron and Shani\r\nHis Family=Alon\r\nHer Family=Barak\r\n";
inline const QByteArray kFirstSettings = kNames + "[Print]\r\nFrame=True\r\n";
inline const QByteArray kSecondSettings = kNames + "[Print]\r\nFrame=False\r\n";

// The main window over a wedding of one invitation, כהן דוד.
inline frmPelmora& loadWedding() { return loadMainWindow({guest(QStringLiteral("כהן"), QStringLiteral("דוד"))}); }

inline QVector<Prompt> dialogs() {
  QVector<Prompt> out;
  for (const Prompt& p : prompts().shown())
    if (p.kind == Prompt::FileDialog) out << p;
  return out;
}

// Exports under the given names, `last` answering the last message, and
// returns the messages shown; without `ini` its dialog is not expected.
inline QStringList exportAs(const QString& db, const QString& ini = QString(), int last = platform::vbOK) {
  prompts().clearShown();
  prompts().answerDialog(db);
  if (!ini.isNull()) prompts().answerDialog(ini);
  prompts().answer(last);
  frmPelmora::Default().mnuExportDB->trigger();
  return prompts().messages();
}

// Another wedding's files in a folder of their own: Wed.mdb with one
// invitation of `family`, and pelmora.ini.
struct OtherWedding : QTemporaryDir {
  explicit OtherWedding(const QString& family = QStringLiteral("לוי"), const QByteArray& ini = kNames) {
    testsupport::makeWeddingDb(filePath("Wed.mdb"));
    testsupport::addInvitation(guest(family, QStringLiteral("רון")), filePath("Wed.mdb"));
    writeFile(filePath("pelmora.ini"), ini);
  }
};

// Agrees to the import and picks these files; without `ini` its dialog is not expected.
inline void agreeToImport(const QString& db, const QString& ini = QString()) {
  prompts().answer(platform::vbYes);
  prompts().answerDialog(db);
  if (!ini.isNull()) prompts().answerDialog(ini);
  prompts().answer(platform::vbOK);
}

// Imports these files, agreed to, and returns the messages shown.
inline QStringList importFrom(const QString& db, const QString& ini = QString()) {
  prompts().clearShown();
  agreeToImport(db, ini);
  frmPelmora::Default().mnuImportDB->trigger();
  return prompts().messages();
}

// Wed.mdb, pelmora.ini and their .old backups of the program folder, byte for
// byte; a missing file is missing from the map.
inline QMap<QString, QByteArray> dataFiles() {
  QMap<QString, QByteArray> out;
  for (const QString& name : {"Wed.mdb", "Wed.mdb.old", "pelmora.ini", "pelmora.ini.old"})
    if (QFileInfo(mdlWedding::ProgramFile(name)).isFile()) out[name] = readFile(mdlWedding::ProgramFile(name));
  return out;
}

}  // namespace exporttest
