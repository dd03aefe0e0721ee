#pragma once

// Runs a screen test once on each of several offscreen screens of known sizes. A process has
// one platform for its whole life, so the test runs itself again for every screen, each run
// with the screen's fixture in QT_QPA_PLATFORM; the output of the runs is passed on and the
// result is a failure when any run failed.
#include <QString>
#include <QStringList>

#include <functional>

namespace tutor::testing {

inline constexpr const char* kScreenFixtureVariable = "TUTOR_TEST_SCREEN";

// The fixture this run was started on ("offscreen-1280x1024"), empty in the parent run.
QString screenFixture();

// In the parent run, starts a child run for every fixture and returns how many failed; in a
// child run, makes the application on its screen and returns run's result.
int runOnEachScreen(int argc, char** argv, const QStringList& fixtures, const std::function<int(int, char**)>& run);

} // namespace tutor::testing
