/*
 * Converts between the core's byte strings and QString. toQString tries the cheapest reading
 * first. Pure ASCII goes through Latin-1, and otherwise a UTF-8 decode is kept when it has no
 * error. Only bytes that fail UTF-8 are mapped one by one as Windows-1252. toDisplayText adds
 * line-break handling on top.
 */
#include "ui/platform/TextCodec.h"

#include <QStringDecoder>

namespace tutor::ui {

namespace {

// Windows-1252 code points for bytes 0x80..0x9F; the rest of the range is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isAscii(const std::string& bytes)
{
    for (const unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

QString toQString(const std::string& bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The whole string is decoded in one call, so hasError() speaks for all of it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return decoded;
    QString result;
    result.reserve(static_cast<qsizetype>(bytes.size()));
    for (const unsigned char c : bytes)
        result.append(c >= 0x80 && c < 0xA0 ? QChar(kCp1252High[c - 0x80]) : QChar(c));
    return result;
}

std::string fromQString(const QString& text)
{
    return text.toStdString();
}

QString toDisplayText(const std::string& bytes)
{
    QString text = toQString(bytes);
    // "a\r\nb" becomes "a\nb"; a lone "\r" is left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace tutor::ui
