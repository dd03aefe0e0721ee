#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "catalogue/LessonInfo.h"
#include "engine/ExerciseView.h"
#include "ui/platform/ScreenFontScale.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QTimer;
class QVBoxLayout;
class QHBoxLayout;

namespace tutor {

class LessonSession;
class MemoryStoryWh;

} // namespace tutor

namespace tutor::ui {

class ChoiceLabel;
class ChoiceList;
class CueCanvas;
class MemoryCover;
class PageFullScreen;
class PageView;
class StoryTextBox;
class WhHintPicture;
class ListHintCanvas;
class QtFeedbackPort;
struct ResponseBoxGuide;
class StoreLessonSettings;
struct EngineServices;

// The exercise screen. It draws what the lesson session tells it and forwards every click,
// key and timer to the session; it holds no rule of its own.
class Reading : public QMainWindow, public ExerciseView {
    Q_OBJECT
public:
    Reading(EngineServices& services, LessonInfo lesson, QWidget* parent = nullptr);
    ~Reading() override;

    // Loads the lesson and shows the first exercise.
    void StartLesson();
    LessonSession& session() { return *m_session; }
    // The instructions screen for this lesson, modal; its check box switches the option
    // "Display Instructions".
    void showInstructions();
    QtFeedbackPort& feedbackPort() { return *m_feedback; }
    // A Quick Tip over the lesson, clear of the cue, the choices and the typed answer, and
    // never while the patient recalls a cue. One that shows by itself (asked false) is left
    // out when the screen has no room for it. Says whether it was shown.
    bool showTip(const std::string& options, const std::string& heading, const std::string& content, bool asked);
    // The size the screen is drawn for; its fonts grow and shrink with the window from there.
    static QSize designSize() { return {1100, 820}; }
    // What a tip must not cover now, in screen coordinates.
    std::vector<QRect> tipKeepClear() const;

    // ExerciseView
    void setUserMessage(const std::string& text) override;
    std::string userMessage() const override;
    void arrangeCueArea(bool pictureLesson) override;
    void clearCueText() override;
    TextSize cueBoxSize() const override;
    TextSize measureCue(const std::string& text, bool large) const override;
    void printCue(const CueLayout& layout) override;
    std::optional<TextSize> pictureSize(const std::string& path) const override;
    TextSize picturePanelSize() const override;
    void showPicture(const std::string& path, int width, int height) override;
    void clearPicture() override;
    void setClue(const std::string& text, bool visible) override;
    void setClueColors(Rgb text, std::optional<Rgb> background) override;
    void setHintCaption(const std::string& text, bool visible) override;
    void setAnswerMode(bool multipleChoice) override;
    void setWideChoiceLayout(bool wide, bool module11) override;
    void setChoiceCount(int visibleLabels) override;
    void setChoiceCaption(int index, const std::string& text) override;
    void setChoiceColors(int index, Rgb background, Rgb text) override;
    void setFillinText(const std::string& text) override;
    std::string fillinText() const override;
    void setFillinBackground(Rgb color) override;
    void focusAnswer(bool typedAnswer) override;
    void moveCursorOntoChoices() override;
    void setCurrentChoice(int index) override;
    void answerShown(const std::string& answer) override;
    void setNextVisible(bool visible) override;
    void setHintButtonVisible(bool visible) override;
    bool hintButtonVisible() const override;
    void setSpeakCueVisible(bool visible) override;
    void setSpeakAnswerVisible(bool visible) override;
    void setVerbalHintVisible(bool visible) override;
    void showMissingLetters(const std::string& pattern) override;
    void hideMissingLetters() override;
    TextSize listHintBoxSize() const override;
    int measureListText(const std::string& text, double points) const override;
    double listHintPoints() const override;
    void showListHint(const std::vector<ListHintEntry>& entries, double points) override;
    void hideListHint() override;
    void setQuestionList(const std::vector<std::pair<std::string, int>>& entries) override;
    int questionListCount() const override;
    void selectQuestion(int index) override;
    void setZoomMenu(bool enabled, int checkedIndex) override;
    void setHintCharMenuEnabled(bool enabled) override;
    void setFontMenuEnabled(bool enabled) override;
    void setStoryMode(bool on) override;
    void setStoryText(const std::string& text) override;
    std::string storyText() const override;
    void selectStoryText(int start, int length) override;
    void setStoryFont(const std::string& name, int size) override;
    void hideMemoryCover() override;
    void startTimer(EngineTimer timer, int milliseconds) override;
    void stopTimer(EngineTimer timer) override;
    void closeScreen() override;

    // Controls, named as the screen's rules name them (tests drive them).
    QLabel* pnlUserMessage = nullptr;
    QComboBox* cmbQuestionNum = nullptr;
    QFrame* pnlDisplayBox = nullptr;
    CueCanvas* picDisplayBox = nullptr;
    PageView* pnlPage = nullptr; // holds Image1: the picture cue, fitted, zoomed and panned
    QLabel* Image1 = nullptr;
    StoryTextBox* txtDisplay = nullptr;
    QPushButton* cmdScrollUp = nullptr;
    QPushButton* cmdScrollDown = nullptr;
    QLabel* lblClue = nullptr;
    QLabel* lblHintCaption = nullptr;
    QFrame* pnlFillin = nullptr;
    QLineEdit* txtFillin = nullptr;
    QLabel* picMissingLetters = nullptr;
    ListHintCanvas* picCues = nullptr;
    QFrame* pnlChoicesArea = nullptr;
    std::array<ChoiceLabel*, 4> lblChoices{};
    QWidget* Picture1 = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdHint = nullptr;
    QPushButton* cmdVerbalHint = nullptr;
    QPushButton* cmdSpeakCue = nullptr;
    QPushButton* cmdSpeakAnswer = nullptr;
    QCheckBox* chkReadAloud = nullptr;
    MemoryCover* pnlHideQuestion = nullptr;
    WhHintPicture* picWhHint = nullptr;
    QMenu* mnuZoomSet = nullptr;
    std::array<QAction*, 3> mnuZoom{};
    QAction* mnuHintChar = nullptr;
    QAction* mnuFont = nullptr;
    QAction* mnuFullPage = nullptr;

    // The picture cue over the whole screen until Escape; false when there is none to show
    // (no picture, or the memory cover hides it).
    bool showPageFullScreen();
    PageFullScreen* pageFullScreen() const { return m_fullPage; }
    // The picture file shown as the cue ("" for none).
    QString picturePath() const { return m_picturePath; }
    // What screen readers were last told with the message line: the message, and with a new
    // exercise its cue, with a shown answer the answer.
    QString lastAnnouncement() const;

signals:
    // The lesson has ended and the screen is closing.
    void lessonClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    bool forwardKey(QKeyEvent* event, bool fromTypingBox);
    void applyChoiceStyle(int index);
    void chooseStoryFont();
    void readAloudToggled(bool on);
    void fitReadAloudBox();
    void applyFontScale();
    void placeListHint(const std::vector<ListHintEntry>& entries, double points);
    // A printed page beside the question and the choices (true) or above them.
    bool wantsPageBeside() const;
    void placePageBeside(bool beside);
    std::vector<QWidget*> answerWidgets() const;
    void announceSoon();
    void announceNow();
    // The response box's text size and the parts of this screen it must leave clear.
    ResponseBoxGuide responseBoxGuide() const;

    EngineServices& m_services;
    LessonInfo m_lesson;
    ScreenFontScale m_fonts;
    std::unique_ptr<StoreLessonSettings> m_settings;
    std::unique_ptr<QtFeedbackPort> m_feedback;
    std::unique_ptr<MemoryStoryWh> m_pieces; // memory, story and WH pieces
    std::unique_ptr<LessonSession> m_session;
    std::map<EngineTimer, QTimer*> m_timers;
    std::array<Rgb, 4> m_choiceBackground{};
    std::array<Rgb, 4> m_choiceText{};
    QHBoxLayout* m_choicesRow = nullptr;
    QVBoxLayout* m_choicesColumn = nullptr;
    QHBoxLayout* m_beside = nullptr;        // the page and, beside it, m_besideAnswers
    QVBoxLayout* m_besideAnswers = nullptr; // the question and the choices beside a page
    bool m_pictureLesson = false;
    bool m_pageBeside = false;
    QString m_picturePath;
    PageFullScreen* m_fullPage = nullptr;
    ChoiceList* m_choiceList = nullptr;
    // What readers are told next with the message line.
    struct Announcement {
        QString message;
        QString cue;
        QString answer;
    } m_announcement;
    QTimer* m_announceTimer = nullptr;
    double m_choicePoints = 26;
    double m_listHintDesignPoints = 0; // the list hint shown now, at the design size
    bool m_wide = false;
    bool m_module11Wide = false;
    bool m_closing = false;
};

} // namespace tutor::ui
