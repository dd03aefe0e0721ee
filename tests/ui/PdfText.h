#pragma once

#include <QChar>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tutor::testing {

// Reads a PDF back as text with pdftotext (empty when the tool is not installed). Ligatures
// come out as one character ("ﬁ"); the words are what count, so they are spelt out.
inline QString pdfText(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

} // namespace tutor::testing
