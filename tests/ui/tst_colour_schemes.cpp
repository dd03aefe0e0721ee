// The high-contrast colour schemes on the screens that draw colours of their own: the focus
// frame stands out from the background, and charts are drawn on the scheme's paper in its ink.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "core/fakes/FakeHistory.h"
#include "core/fakes/Fakes.h"
#include "layout/ColourSchemes.h"
#include "ui/platform/ColourSchemeQt.h"
#include "ui/screens/ProgressScreen.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

double contrast(const QColor& a, const QColor& b)
{
    return contrastRatio(toColour(a), toColour(b));
}

// The colour drawn most often in a rectangle of an image.
QColor mostDrawn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

struct Schemes : QObject {
    Q_OBJECT
private slots:
    void cleanup() { ColourSchemeQt::instance().apply(ColourScheme::Standard); }

    void the_progress_screen_draws_its_focus_frame_and_charts_in_the_scheme_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::newRow("light on black") << int(ColourScheme::LightOnBlack);
        QTest::newRow("dark on white") << int(ColourScheme::DarkOnWhite);
    }
    void the_progress_screen_draws_its_focus_frame_and_charts_in_the_scheme()
    {
        QFETCH(int, scheme);
        ColourSchemeQt::instance().apply(ColourScheme(scheme));
        const SchemeColours colours = *schemeColours(ColourScheme(scheme));
        const QColor background = toQColor(colours.background);
        FakeHistory history;
        FakeMessageBoxes boxes;
        FakeClock clock;
        history.add(4, 1, "words1", "2026-03-02", 50, 1, 5);
        history.add(4, 1, "words1", "2026-03-04", 70, 2, 9);
        ProgressScreen screen(history, "4", "Ann Lee", clock, boxes);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(screen.showsCharts());

        // The focus frame round the button with the keyboard: at least 3:1 against the window.
        QPushButton* close = screen.closeButton();
        close->setFocus();
        QTRY_VERIFY(close->hasFocus());
        const QImage button = close->grab().toImage();
        const QColor frame = button.pixelColor(1, button.height() / 2);
        QVERIFY2(contrast(frame, background) >= 3.0,
                 qPrintable(QString("focus frame %1 on %2: %3:1").arg(frame.name(), background.name())
                                .arg(contrast(frame, background), 0, 'f', 1)));

        // The charts on the scheme's paper, their words in its ink.
        for (QChartView* view : screen.findChildren<QChartView*>()) {
            QChart* chart = view->chart();
            const QColor paper = chart->backgroundBrush().color();
            QCOMPARE(paper, background);
            QVERIFY(contrast(chart->titleBrush().color(), paper) >= 7.0);
            QVERIFY(contrast(chart->legend()->labelColor(), paper) >= 7.0);
            for (QAbstractAxis* axis : chart->axes())
                QVERIFY2(contrast(axis->labelsBrush().color(), paper) >= 7.0, qPrintable(view->objectName()));
            // As drawn: mostly paper.
            const QImage drawn = view->grab().toImage();
            QCOMPARE(mostDrawn(drawn, drawn.rect()), background);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Schemes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colour_schemes.moc"
