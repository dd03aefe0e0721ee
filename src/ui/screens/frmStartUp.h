#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "ui/platform/ScreenFontScale.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tutor {

class LessonCatalogue;
class Reading;
class StoreLessonSettings;
struct EngineServices;

// The main menu: the module's lessons, the options menus and START LESSON.
class frmStartUp : public QMainWindow {
    Q_OBJECT
public:
    explicit frmStartUp(EngineServices& services, QWidget* parent = nullptr);
    ~frmStartUp() override;

    // START LESSON (Command3D1).
    void startLesson();
    // The exercise screen of the lesson running now (null between lessons).
    Reading* reading() const { return m_reading; }
    // The catalogue index the lesson buttons stand for, by button number (1 upward).
    int lessonIndexOfButton(int button) const;
    // The size the screen is drawn for; its fonts grow and shrink with the window from there.
    static QSize designSize() { return {1100, 820}; }

    // Controls, named as the screen's rules name them.
    std::vector<QRadioButton*> Option3D1;  // element 0 unused
    std::array<QCheckBox*, 7> ch3dWH{};     // 1..6
    QWidget* pnlWH = nullptr;
    QLabel* lblWH = nullptr;
    QCheckBox* chkRandomize = nullptr;
    QPushButton* Command3D1 = nullptr;
    std::array<QPushButton*, 3> Cmd3dToolBar{};
    QLabel* Image1 = nullptr;
    QLabel* lblFormTitle = nullptr;
    QLabel* lblMsg = nullptr;
    QLabel* lblGroupHeading = nullptr;
    std::array<QAction*, 3> mnuHintsSettings{};
    QAction* mnuHints = nullptr;
    QAction* mnuCues = nullptr;
    QAction* mnuHintChar = nullptr;

signals:
    void lessonStarted(Reading* reading);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildScreen();
    void buildMenus();
    // Shows the options of the client in use: the lesson chosen last, the WH types, random
    // order and the hint setting.
    void showOptions();
    // The number of the lesson button shown selected, 0 when none is.
    int selectedButton() const;
    void optionClicked(int button);
    void whClicked();
    void toolbarClicked(int index);
    void showInstructionsMessage();
    void showAllQuickTips();
    void setHintsForFillin(int item);
    void openTherapyOptions();
    void lessonEnded();
    void placeExerciseScreen(Reading& reading);
    void rememberExerciseScreen(const Reading& reading);
    void hoverHint(QWidget* control, const QString& text);

    EngineServices& m_services;
    std::unique_ptr<LessonCatalogue> m_catalogue;
    std::unique_ptr<StoreLessonSettings> m_settings;
    std::vector<int> m_buttonIndex; // catalogue index of each button, element 0 unused
    QPointer<Reading> m_reading;
    bool m_lessonTipShown = false; // this run
    ScreenFontScale m_fonts;
    bool m_ignoreClick = false;
    bool m_exiting = false;
};

} // namespace tutor
