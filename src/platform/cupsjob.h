#pragma once
// Handing a finished document to a CUPS queue ourselves, with the options
// Qt's CUPS engine would send, so the queue's answer is known and only a
// whole document is ever sent.
#include <QByteArray>
#include <QString>

class QPrinter;

namespace platform {

// Sends the PDF to the queue the printer names, with the choices of its print
// dialog (paper, copies, collation, sides, orientation, the queue's own
// options). False, with the reason, when the queue did not take it (a queue
// that refuses jobs, a printer that is gone, no scheduler); nothing is left
// queued then. A job that waits in a paused queue was taken.
bool SendToQueue(const QPrinter& printer, const QByteArray& pdf, QString* reason = nullptr);

}  // namespace platform
