/*
 * Checks that WhHint, drawing into a WhHintPicture, shows its hint as centred lines holding both
 * blue and black ink, prints two lines for (3, 3, text) and one for (1, 3, text), and hides the
 * picture for (0, 3, ""). The picture is grabbed as an image and measured by the columns where
 * each colour appears; when TUTOR_SHOT_DIR is set, the grab is also saved there for a person to
 * look at.
 */
#include <QApplication>
#include <QImage>
#include <QtTest>

#include "app/SystemMessages.h"
#include "core/fakes/Fakes.h"
#include "engine/WhHint.h"
#include "ui/screens/WhHintPicture.h"
#include "support/TempHome.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// Columns holding a pixel near the given colour.
QList<int> columnsWith(const QImage& image, QColor colour)
{
    // Each column is scanned from the top and added once, at its first pixel within 39 of the
    // colour in every channel, so the list is ascending and its ends are the outermost ink.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40) {
                columns.append(x);
                break;
            }
        }
    return columns;
}

} // namespace

class WhTest : public QObject {
    Q_OBJECT

    TempHome m_home;
    FakeMessageBoxes m_boxes;
    FakeClock m_clock;
    // Declared after m_boxes and m_clock because members are built in declaration order and it is
    // given both.
    SystemMessages m_messages{m_boxes, m_clock};

private slots:

    void hintLinesAreCentredWithEmphasisedWords()
    {
        WhHintPicture picture;
        picture.resize(560, 110);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        WhHint hint(picture, m_messages);
        hint.wh_Hint(3, 3, "In her kitchen");
        QVERIFY(picture.isVisible());
        QCOMPARE(picture.printedLines().size(), std::size_t(2));

        const QImage image = picture.grab().toImage();
        const QList<int> blue = columnsWith(image, QColor(0x10, 0x30, 0x90));
        const QList<int> black = columnsWith(image, Qt::black);
        QVERIFY(!blue.isEmpty());
        QVERIFY(!black.isEmpty());
        // Centred: the ink is about as far from the left edge as from the right.
        const int left = std::min(blue.first(), black.first());
        // Right margin: for a 560-wide image whose last ink is at column 500, this is 559 - 500 =
        // 59 blank columns.
        const int right = image.width() - 1 - std::max(blue.last(), black.last());
        QVERIFY2(std::abs(left - right) < 30, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
        const QString shotDir = QString::fromLocal8Bit(qgetenv("TUTOR_SHOT_DIR"));
        if (!shotDir.isEmpty())
            picture.grab().save(shotDir + "/wh-hint.png");

        hint.wh_Hint(1, 3, "In her kitchen");
        QCOMPARE(picture.printedLines().size(), std::size_t(1));
        hint.wh_Hint(0, 3, "");
        QVERIFY(!picture.isVisible());
    }
};

QTEST_MAIN(WhTest)
#include "tst_wh.moc"
