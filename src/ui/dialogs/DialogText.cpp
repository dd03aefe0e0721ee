/*
 * Converts the core's byte strings for the screens: the bytes are first decoded as UTF-8, and if
 * that fails anywhere, the whole string is read again one byte per character. In that second pass,
 * bytes 0x80..0x9F go through the table and every other byte becomes the code point of the same
 * value. toDisplayText also folds line breaks, and toBytes writes UTF-8.
 */
#include "ui/dialogs/DialogText.h"

#include <QStringDecoder>

namespace tutor {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

} // namespace

QString toQString(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Example: "caf" followed by the lone byte 0xE9 is not valid UTF-8, so it takes this path and
    // comes out as four characters ending in U+00E9.
    for (unsigned char c : bytes) {
        if (c >= 0x80 && c < 0xA0)
            text += QChar(kCp1252High[c - 0x80]);
        else
            text += QChar(c);
    }
    return text;
}

std::string toBytes(const QString& text)
{
    return text.toStdString();
}

QString toDisplayText(std::string_view bytes)
{
    QString text = toQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace tutor
