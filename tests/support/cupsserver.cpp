/*
 * Runs a private cupsd for tests. start builds a folder tree in a temporary directory, links the
 * system's CUPS helper folders into it, writes a capture backend and two configuration files, then
 * launches cupsd on a Unix socket there and points CUPS_SERVER and the CUPS library at it. Queues
 * are added with lpadmin, using a generated PPD whose default paper is filled in. The backend
 * writes each job into out, and printed reads those files back in name order. stop restores the
 * environment, and it runs from the destructor and from any failing step of start.
 */
#include "cupsserver.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QDebug>

#include "files.h"
#include "platform/msgbox.h"
#include "platform/printer.h"

namespace testsupport {
namespace {

// A CUPS program by its full path: an ordinary user's PATH may lack /usr/sbin.
QString tool(const QString& name) { return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin"}); }

// These are linked from /usr/lib/cups into the private ServerBin, so cupsd finds its stock
// helpers, while bin/backend stays a real folder that holds only the capture backend.
const char* const kServerBin[] = {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"};

// Truncates any old content and fails if opening fails or fewer bytes than text.size() are
// written. An empty mode leaves permissions as they are; otherwise the result is whether setting
// them worked.
bool store(const QString& name, const QByteArray& text, QFile::Permissions mode = {}) {
  QFile f(name);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) return false;
  f.close();
  return mode == QFile::Permissions() || f.setPermissions(mode);
}

// Writes each job's document and what it was sent with (title, copies,
// options) under the folder its device URI names.
const QByteArray kBackend = R"sh(#!/bin/sh
if [ $# -eq 0 ]; then echo 'file capture "Unknown" "Test capture"'; exit 0; fi
out="${DEVICE_URI#capture:}/job-$(printf %05d "$1")"
printf '%s\n%s\n%s\n' "$3" "$4" "$5" > "$out.args" || exit 1
if [ -n "$6" ]; then cat "$6" > "$out.tmp"; else cat > "$out.tmp"; fi || exit 1
mv "$out.tmp" "$out.pdf"
)sh";

// A printer that takes PDF as it is, with two papers.
QByteArray ppd(const QString& paper) {
  // With cost 0 and the filter "-", the cupsFilter2 entry lets CUPS hand PDF to the backend
  // unconverted.
  QByteArray text = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CAPTURE.PPD"
*Manufacturer: "Test"
*Product: "(Capture)"
*ModelName: "Test Capture"
*ShortNickName: "Test Capture"
*NickName: "Test Capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: PAPER
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: PAPER
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: PAPER
*ImageableArea Letter/US Letter: "0 0 612 792"
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: PAPER
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd";
  // Fills every PAPER placeholder in the four Default entries, so "A4" makes 595 x 842 points the
  // queue's default size.
  return text.replace("PAPER", paper.toLatin1());
}

}  // namespace

// The modifier runs in the child, so the kernel sends cupsd SIGKILL when its parent thread ends.
// Merged channels let start report cupsd's output and errors in one read.
CupsServer::CupsServer() {
  // The scheduler goes with the test program, whatever ends it.
  cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  cupsd_.setProcessChannelMode(QProcess::MergedChannels);
}

// Because stop runs here, CUPS_SERVER is restored even when a test never calls stop.
CupsServer::~CupsServer() { stop(); }

// Tools are looked up by full path in a fixed order, and only the first missing one is named. An
// empty string means all four were found.
QString CupsServer::missing() {
  for (const char* name : {"cupsd", "lpadmin", "cupsreject", "lpstat"})
    if (tool(QString::fromLatin1(name)).isEmpty())
      return QStringLiteral("%1 is not installed (scripts/install-deps.sh installs CUPS)").arg(QLatin1String(name));
  return QString();
}

// why must point somewhere, because every failure writes its reason there. The steps run in order:
// folders, links, backend, configuration, cupsd, environment, socket wait, then an lpstat probe.
bool CupsServer::start(QString* why) {
  // Records the reason and stops cupsd if it is already up, so each check can end start with a
  // single return.
  auto fail = [&](const QString& reason) {
    *why = reason;
    stop();
    return false;
  };
  if (!dir_.isValid()) return fail(QStringLiteral("no temporary folder"));
  QDir root(dir_.path());
  // spool/tmp also creates spool, and bin/backend creates bin, which the links below are made in.
  for (const char* sub : {"conf", "spool/tmp", "cache", "state", "log", "bin/backend", "out", "ppd"})
    root.mkpath(QString::fromLatin1(sub));
  for (const char* d : kServerBin)
    QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(d), path(QStringLiteral("bin/") + QLatin1String(d)));
  // Mode 0700: the scheduler runs such a backend as root, with the spool's files readable.
  if (!store(path("bin/backend/capture"), kBackend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    return fail(QStringLiteral("cannot write the backend"));
  // This one socket path feeds Listen, CUPS_SERVER and cupsSetServer, and it is the only place the
  // scheduler listens.
  const QByteArray socket = path("cups.sock").toLocal8Bit();
  // Every Location allows all clients and the default policy has no Require line, so lpadmin and
  // the other tools are not asked to authenticate.
  const QByteArray conf = "Listen " + socket + "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  // Every folder cupsd writes to lies under the temporary folder. Only DataDir reads the system's
  // stock data.
  const QByteArray files = "ServerRoot " + path("conf").toLocal8Bit() + "\nRequestRoot " +
                           path("spool").toLocal8Bit() + "\nTempDir " + path("spool/tmp").toLocal8Bit() +
                           "\nCacheDir " + path("cache").toLocal8Bit() + "\nStateDir " +
                           path("state").toLocal8Bit() + "\nServerBin " + path("bin").toLocal8Bit() +
                           "\nDataDir /usr/share/cups\nErrorLog " + path("log/error_log").toLocal8Bit() +
                           "\nAccessLog " + path("log/access_log").toLocal8Bit() + "\nPageLog " +
                           path("log/page_log").toLocal8Bit() + "\nSystemGroup root\n";
  if (!store(path("conf/cupsd.conf"), conf) || !store(path("conf/cups-files.conf"), files))
    return fail(QStringLiteral("cannot write the configuration"));

  // -f keeps cupsd in the foreground, so cupsd_ tracks the scheduler itself and the death signal
  // reaches it. -c and -s name the two generated files.
  cupsd_.start(tool(QStringLiteral("cupsd")), {"-f", "-c", path("conf/cupsd.conf"), "-s", path("conf/cups-files.conf")});
  if (!cupsd_.waitForStarted()) return fail(QStringLiteral("cupsd did not start"));
  // The old value is kept for stop. An unset variable and an empty one are both restored as unset.
  oldServer_ = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", socket);
  // The default printer is the scheduler's, not one a variable names.
  qunsetenv("LPDEST");
  qunsetenv("PRINTER");
  // This updates the CUPS library in this process, which may already have read its server. Tools
  // started later read CUPS_SERVER from the environment.
  cupsSetServer(socket.constData());
  // It either opens its socket or ends.
  while (!QFileInfo::exists(path("cups.sock")) && !cupsd_.waitForFinished(20)) {
  }
  // After the wait, cupsd has either made its socket or finished. A finished cupsd's merged output
  // becomes the reason.
  if (cupsd_.state() != QProcess::Running)
    return fail(QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(cupsd_.readAll()));
  // lpstat -r proves the scheduler answers on the socket before any queue is added.
  if (!command(QStringLiteral("lpstat"), {"-r"})) return fail(QStringLiteral("cupsd does not answer"));
  return true;
}

// Does nothing unless cupsd is running, so calls after start fails or from the destructor change
// nothing. SIGTERM gets 30 seconds before SIGKILL.
void CupsServer::stop() {
  if (cupsd_.state() != QProcess::NotRunning) {
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(30000)) {
      cupsd_.kill();
      cupsd_.waitForFinished();
    }
    if (oldServer_.isEmpty())
      qunsetenv("CUPS_SERVER");
    else
      qputenv("CUPS_SERVER", oldServer_);
    // Passing nullptr returns the library to its default server, which it takes from the
    // environment again.
    cupsSetServer(nullptr);
  }
}

// Waits without a time limit, and success needs a normal exit with code 0. When tool() finds
// nothing, the start fails and waitForFinished returns false, which counts as a failure. Any
// failure logs the command line and the merged output.
bool CupsServer::command(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(tool(program), args);
  const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!ok) qWarning().noquote() << program << args.join(' ') << "failed:" << p.readAll();
  return ok;
}

// lpadmin -E enables the queue and has it accept jobs, and -v passes the out folder to the backend
// through DEVICE_URI, so job 7 lands in out/job-00007.pdf. lpadmin -d runs only when makeDefault
// is set.
bool CupsServer::addQueue(const QString& name, const QString& paper, bool makeDefault) {
  const QString file = path(QStringLiteral("ppd/%1.ppd").arg(name));
  if (!store(file, ppd(paper))) return false;
  if (!command(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", "capture:" + path("out"), "-P", file}))
    return false;
  return !makeDefault || command(QStringLiteral("lpadmin"), {"-d", name});
}

// Adds queues in the given order and stops at the first failure, leaving earlier queues in place.
// Taking needs no further step because lpadmin -E already enabled the queue.
bool CupsServer::addQueues(const std::vector<Queue>& queues) {
  for (const Queue& q : queues) {
    if (!addQueue(q.name, q.paper, q.isDefault)) return false;
    if (q.state == Queue::Refusing && !command(QStringLiteral("cupsreject"), {q.name})) return false;
    if (q.state == Queue::Paused && !command(QStringLiteral("cupsdisable"), {q.name})) return false;
  }
  return true;
}

// lpstat -W all lists completed and pending jobs one per line, so the count is the number of
// non-empty lines on standard output. Error output is not read.
int CupsServer::jobsQueued(const QString& queue) {
  QProcess p;
  p.start(tool(QStringLiteral("lpstat")), {"-W", "all", "-o", queue});
  p.waitForFinished(-1);
  return QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size();
}

// Name order is job order because the backend pads job ids to five digits. A job appears only once
// its .pdf exists, and the backend renames .tmp to .pdf after writing, so half-written documents
// are skipped. The .args lines are title, copies and options; a missing line gives an empty string
// or 0.
QVector<CupsServer::Job> CupsServer::printed() const {
  QVector<Job> jobs;
  QDir out(path("out"));
  for (const QString& pdf : out.entryList({"job-*.pdf"}, QDir::Files, QDir::Name)) {
    const QStringList args = QString::fromUtf8(readFile(out.filePath(QString(pdf).replace(".pdf", ".args")))).split('\n');
    jobs.append({args.value(0), args.value(1).toInt(), args.value(2), readFile(out.filePath(pdf))});
  }
  return jobs;
}

// The newline must follow directly, so the page tree's "/Type /Pages" is not counted.
int CupsServer::Job::pages() const { return document.count("/Type /Page\n"); }

QString CupsServer::Job::mediaBox() const {
  static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[([\d. ]+)\])"));
  const auto m = box.match(QString::fromLatin1(document));
  if (!m.hasMatch()) return QString();
  QStringList numbers;
  for (const QString& n : m.captured(1).split(' ', Qt::SkipEmptyParts)) numbers << QString::number(qRound(n.toDouble()));
  return QLatin1Char('[') + numbers.join(' ') + QLatin1Char(']');
}

// ProgramFolder turned the print recorder on; turning it off here sends prints to the scheduler's
// queues.
QueueFolder::QueueFolder() { platform::PrintRecorder::instance().deactivate(); }

// Clears earlier messages, scripts the dialog with the queue name and the next message with OK,
// runs print, and returns only the messages shown since the clear.
QStringList printTo(const QString& queue, const std::function<void()>& print) {
  auto& script = platform::PromptScript::instance();
  script.clearShown();
  script.answerDialog(queue);
  script.answer(platform::vbOK);
  print();
  return script.messages();
}

}  // namespace testsupport
