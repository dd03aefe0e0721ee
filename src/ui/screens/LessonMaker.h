#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "maker/ClientLessons.h"
#include "maker/MadeLesson.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tutor::ui {

struct EngineServices;

// The lesson maker: a therapist builds, edits, deletes, exports and imports the lessons of one
// client. The lesson's rules (what is wrong with it, the wrong choices, where it is saved and
// how) are the core's (maker/); this screen draws the lesson and forwards every change.
class LessonMaker : public QDialog {
    Q_OBJECT
public:
    LessonMaker(EngineServices& services, std::string clientsFolder, std::string clientNumber,
                QWidget* parent = nullptr);
    ~LessonMaker() override;

    // The lesson a picture is drawn at: the size of the library's picture lessons.
    static QSize pictureSize() { return {320, 320}; }

    // The file dialogs; tests put their own answers in place. An empty answer is a cancel.
    std::function<QString(const QString& caption, const QString& filter)> chooseOpenFile;
    std::function<QString(const QString& caption, const QString& suggested, const QString& filter)> chooseSaveFile;

    // ---- What the buttons do (public for the menu and for tests) ----
    void newLesson();
    // Opens one of the client's lessons for editing; false when it cannot be read (told).
    bool openLesson(const std::string& folder);
    // Checks and saves the lesson; false (with the reasons on screen) when it was not saved.
    bool saveLesson();
    // Asks, then removes the lesson shown. True when it was removed.
    bool deleteLesson();
    // The picture or recording of item row (0 upward) from a file; false when refused (told).
    bool importPicture(int row, const QString& path);
    bool importRecording(int row, const QString& path);
    void clearRecording(int row);
    // New wrong choices for item row, drawn from the lesson's other words and the library's.
    void chooseWrongChoices(int row);
    bool exportLesson();
    bool importLesson();
    void addItem();
    void removeItem(int row);
    // Close: asks about unsaved changes first, and removes a folder made for nothing.
    void reject() override;

    // ---- State, for the menu and tests ----
    const MadeLesson& lesson() const { return m_lesson; }
    const std::string& folder() const { return m_folder; }
    const std::vector<MadeLessonEntry>& clientLessons() const { return m_entries; }
    bool hasUnsavedChanges() const { return m_dirty; }
    // What was said last in the line under the buttons (a save, a refusal).
    QString statusText() const;

    // Controls.
    QListWidget* lstLessons = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdImport = nullptr;
    QComboBox* cboKind = nullptr;
    QLineEdit* txtTitle = nullptr;
    QTableWidget* tblItems = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QPushButton* cmdRemoveItem = nullptr;
    QPushButton* cmdPicture = nullptr;
    QPushButton* cmdRecording = nullptr;
    QPushButton* cmdNoRecording = nullptr;
    QPushButton* cmdWrongChoices = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblPicture = nullptr;  // the picture of the item selected
    QLabel* lblStatus = nullptr;   // what happened last, and what is wrong with the lesson

    // Table columns.
    enum Column { ColWord, ColSentence, ColPicture, ColRecording, ColWrong1, ColWrong2, ColWrong3, ColCount };

signals:
    // A lesson was saved, deleted or imported: the menu lists the client's lessons again.
    void lessonsChanged();

private:
    void buildScreen();
    void showLesson();      // the whole lesson from m_lesson
    void showItemRow(int row);
    void showColumnsOfKind();
    void showPicture();
    void listLessons(const std::string& select);
    void tableEdited(int row, int column);
    void kindChosen(int index);
    // Asks whether to save unsaved changes: false when the user cancels.
    bool settleChanges();
    // The lesson's folder, made when the first picture or recording comes in.
    bool ensureFolder();
    // Removes a folder made for a lesson that was never saved.
    void dropUnsavedFolder();
    void tell(const QString& text, bool problem);
    void refuse(const std::string& text, const char* title);
    int currentRow() const;
    std::string key() const;

    EngineServices& m_services;
    std::string m_clientsFolder;
    std::string m_clientNumber;
    std::vector<std::string> m_libraryWords;
    std::vector<MadeLessonEntry> m_entries;
    MadeLesson m_lesson;
    std::string m_folder;       // ends in '/'; empty until the lesson has one
    bool m_folderIsNew = false; // made here and never saved: removed when left
    bool m_dirty = false;
    bool m_drawing = false;     // set while the lesson is drawn, so drawing is not an edit
};

} // namespace tutor::ui
