#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "menu/MainMenuView.h"
#include "ui/platform/ScreenFontScale.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tutor {

struct LessonInfo;
class MainMenuPresenter;

} // namespace tutor

namespace tutor::ui {

class MyLessons;
class Reading;
class StoreLessonSettings;
struct EngineServices;

// The main menu: the module's lessons, the options menus and START LESSON. It draws what its
// presenter (core/menu) lays out and says, and forwards every click to it.
class frmStartUp : public QMainWindow, private MainMenuView {
    Q_OBJECT
public:
    explicit frmStartUp(EngineServices& services, QWidget* parent = nullptr);
    ~frmStartUp() override;

    // START LESSON (Command3D1).
    void startLesson();
    // "Review (N)": a lesson of the items due for review today, from their own lessons.
    void startReview();
    // Shows "Review (N)" for the selected client's items due today, or hides it when none are.
    void refreshReview();
    // The exercise screen of the lesson running now (null between lessons).
    Reading* reading() const { return m_reading; }
    // The catalogue index the lesson buttons stand for, by button number (1 upward).
    int lessonIndexOfButton(int button) const;
    // Says this week's minutes of the selected client again (after a lesson, a change of
    // client or of the weekly goal).
    void refreshPracticeDose();
    // The selected client's name on the menu, cut short to fit when long.
    void showClientName();
    QLabel* clientLabel() const { return lblClient; }
    // Progress over time: the selected client's charts.
    void showProgressCharts();
    // The selected client's own lessons under "My lessons"; lists them again.
    MyLessons* myLessons() const { return m_myLessons; }
    void refreshMyLessons();
    // Options > Make a lesson...: the lesson maker for the selected client.
    void openLessonMaker();
    // The size the screen is drawn for; its fonts grow and shrink with the window from there.
    static QSize designSize() { return {1100, 820}; }

    // Controls, named as the screen's rules name them.
    std::vector<QRadioButton*> Option3D1;  // element 0 unused
    std::array<QCheckBox*, 7> ch3dWH{};     // 1..6
    QWidget* pnlWH = nullptr;
    QLabel* lblWH = nullptr;
    QCheckBox* chkRandomize = nullptr;
    QPushButton* Command3D1 = nullptr;
    QPushButton* cmdReview = nullptr; // "Review (N)", above START LESSON
    std::array<QPushButton*, 3> Cmd3dToolBar{};
    QLabel* Image1 = nullptr;
    QLabel* lblFormTitle = nullptr;
    QLabel* lblMsg = nullptr;
    QLabel* lblGroupHeading = nullptr;
    QLabel* lblDose = nullptr; // this week's practice of the selected client
    QLabel* lblClient = nullptr; // the selected client's name
    std::array<QAction*, 3> mnuHintsSettings{};
    QAction* mnuHints = nullptr;
    QAction* mnuCues = nullptr;
    QAction* mnuHintChar = nullptr;

signals:
    void lessonStarted(Reading* reading);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainMenuView: what the presenter sets is drawn without being taken for a click.
    void selectLesson(int button) override;
    void checkWhTypes(const WhQuestions::TypeFlags& checked) override;
    void checkRandomOrder(bool on) override;
    void checkHintsSetting(int item) override;
    void showNextStep(const std::string& text) override;
    void emphasiseStart(bool on) override;

    void buildScreen();
    void buildMenus();
    void toolbarClicked(int index);
    void openTherapyOptions();
    void showLessonStartTip(Reading* reading, const LessonInfo& lesson);
    void lessonEnded();
    void placeExerciseScreen(Reading& reading);
    void rememberExerciseScreen(const Reading& reading);
    void hoverHint(QWidget* control, const QString& text);
    // The selected client's number as the client list has it; empty when none is selected.
    std::string selectedClientNumber() const;

    EngineServices& m_services;
    std::unique_ptr<MainMenuPresenter> m_presenter;
    std::unique_ptr<StoreLessonSettings> m_settings;
    QPointer<Reading> m_reading;
    MyLessons* m_myLessons = nullptr;
    ScreenFontScale m_fonts;
    bool m_ignoreClick = false; // set while the presenter's choices are drawn
    bool m_exiting = false;
};

} // namespace tutor::ui
