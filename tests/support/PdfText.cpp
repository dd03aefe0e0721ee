/*
 * Runs pdftotext on a PDF and returns the text it writes to standard output, with layout kept and
 * the fi and fl ligature characters spelt out as two letters.
 */
#include "PdfText.h"

#include <QChar>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tutor::testing {

QString pdfText(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    // The final "-" makes pdftotext write to standard output rather than to a file.
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

} // namespace tutor::testing
