// A therapist makes a lesson for a client from photos and a recording, plays it from the main
// menu, and gives it to another client through an exported file.
#include "support/JourneyHarness.h"

using namespace tutor::testing::journey;

class JourneyMaker : public QObject {
    Q_OBJECT
private slots:
    void session_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("size");
        QTest::newRow("mouse 1366x768") << Input::Mouse << QStringLiteral("1366x768");
        QTest::newRow("keyboard 1100x700") << Input::Keyboard << QStringLiteral("1100x700");
    }
    void session()
    {
        QFETCH(Input, input);
        QFETCH(QString, size);
        runMakerJourney(input, size);
    }
};

JOURNEY_MAIN(JourneyMaker)
#include "tst_journey_maker.moc"
