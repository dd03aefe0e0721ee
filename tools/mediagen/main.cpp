// mediagen: draws the lesson library's media at build time.
//   mediagen pictures LIST SYMBOLS OUT   lesson pictures from the picture list
//   mediagen pages DOCUMENTS OUT         printed pages and their marked copies
//   mediagen feedback SYMBOLS OUT        right1..3.png and wrong.ico
#include "PageRenderer.h"
#include "PictureComposer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <stdexcept>

namespace {

// Every error in this tool is thrown up to main, which prints it and exits with 1.
void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail("cannot read " + path);
    return QString::fromUtf8(file.readAll());
}

void saveBmp(const QImage& image, const QString& path)
{
    // Each BMP is saved from a Format_RGB888 copy, and a failed save becomes an error.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        fail("cannot write " + path);
}

// A picture name from a list becomes a file in the output folder and nowhere else.
QString outputPath(const QString& folder, const QString& name)
{
    // Names with a path separator or a leading dot are refused, so "../x.bmp", "a/b.bmp" and
    // ".bmp" all fail.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.'))
        fail("bad file name: " + name);
    return folder + "/" + name;
}

int makePictures(const QString& list, const QString& symbols, const QString& out)
{
    const mediagen::PictureComposer composer(symbols);
    int count = 0;
    int lineNumber = 0;
    // The line counter also counts blank and '#' lines, so reported numbers match the list file;
    // trimming removes any stray '\r'.
    for (const QString& raw : readText(list).split('\n')) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // A line must have exactly three '|' fields, e.g. "park.bmp | 320x240 | sun@20,20,30;
        // tree@60,60,70".
        const QStringList parts = line.split('|');
        if (parts.size() != 3)
            fail(QString("%1:%2: expected name | size | symbols").arg(list).arg(lineNumber));
        const QString name = parts[0].trimmed();
        if (!name.endsWith(".bmp"))
            fail(QString("%1:%2: pictures are .bmp files").arg(list).arg(lineNumber));
        // Errors from composing or naming are rethrown with "list:line:" in front, and the first
        // bad line ends the whole run.
        try {
            saveBmp(composer.compose(parts[1].trimmed(), parts[2].trimmed()), outputPath(out, name));
        } catch (const std::runtime_error& error) {
            fail(QString("%1:%2: %3").arg(list).arg(lineNumber).arg(error.what()));
        }
        ++count;
    }
    std::printf("mediagen: %d pictures\n", count);
    return 0;
}

int makePages(const QString& folder, const QString& out)
{
    // Sources are handled in name order, so output and failures come in the same order on each
    // run.
    const QStringList sources = QDir(folder).entryList({"*.txt"}, QDir::Files, QDir::Name);
    int count = 0;
    for (const QString& source : sources) {
        if (source == "README.txt")
            continue;
        // chopped(4) drops ".txt": "shop.txt" becomes "shop", then "shop.bmp" plus "shop_TAG.bmp"
        // for each tag, each adding one to the count.
        const QString base = source.chopped(4);
        try {
            const mediagen::PageRenderer page(readText(folder + "/" + source));
            saveBmp(page.page(), outputPath(out, base + ".bmp"));
            ++count;
            for (const QString& tag : page.tags()) {
                saveBmp(page.marked(tag), outputPath(out, base + "_" + tag + ".bmp"));
                ++count;
            }
        } catch (const std::runtime_error& error) {
            // The source file name is put in front so the failing document can be found.
            fail(source + ": " + error.what());
        }
    }
    std::printf("mediagen: %d page pictures\n", count);
    return 0;
}

int makeFeedback(const QString& symbols, const QString& out)
{
    const mediagen::PictureComposer composer(symbols);
    // Right: a check mark, a smiling face, a glowing star. Wrong: a gentle thinking face.
    const char* const right[] = {"2705", "1f60a", "1f31f"};
    for (int i = 0; i < 3; ++i) {
        // Files are numbered from 1, giving right1.png to right3.png at 96x96 each.
        const QString path = outputPath(out, QString("right%1.png").arg(i + 1));
        if (!composer.single(right[i], 96, 96).save(path, "PNG"))
            fail("cannot write " + path);
    }
    const QString wrong = outputPath(out, "wrong.ico");
    // The wrong-answer picture is a single 48x48 ICO file.
    if (!composer.single("1f914", 48, 48).save(wrong, "ICO"))
        fail("cannot write " + wrong);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // A platform already set in the environment is kept; otherwise the offscreen platform lets the
    // tool paint without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    try {
        // Each command needs an exact argument count, with the program name as args[0]; a wrong
        // count falls through to the usage text.
        if (command == "pictures" && args.size() == 5)
            return makePictures(args[2], args[3], args[4]);
        if (command == "pages" && args.size() == 4)
            return makePages(args[2], args[3]);
        if (command == "feedback" && args.size() == 4)
            return makeFeedback(args[2], args[3]);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "mediagen: %s\n", error.what());
        return 1;
    }
    std::fputs("usage: mediagen pictures LIST SYMBOLS OUT | pages DOCUMENTS OUT | "
               "feedback SYMBOLS OUT\n", stderr);
    // Exit codes are 0 for success, 1 for a reported error and 2 for bad usage.
    return 2;
}
