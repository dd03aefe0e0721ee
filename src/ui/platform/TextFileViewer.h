#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tutor::ui {

// A read-only view of a text file (the log, a progress record), scrolled to its end so the
// newest entries show first, with a button that opens the file in the desktop's editor.
// Only a plain file is read (a pipe or a device in its place is refused without waiting),
// and of a large one only its last kMaxShownBytes, which the viewer says.
class TextFileViewer : public QDialog {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxShownBytes = 4u * 1024u * 1024u;

    TextFileViewer(const QString& path, const QString& title, QWidget* parent = nullptr);

    // Opens a viewer on the file when it exists; returns false otherwise.
    static bool showFile(const QString& path, const QString& title, QWidget* parent = nullptr);

    // How "Open in Editor" starts the desktop's editor: true when one was started. The
    // desktop's opener by default (and again when given none); tests put their own.
    using EditorLauncher = std::function<bool(const QString& path)>;
    static void setEditorLauncher(EditorLauncher launcher);

    QPlainTextEdit* textView() const { return m_text; }
    QLabel* notice() const { return m_notice; }
    QPushButton* openButton() const { return m_open; }

private:
    void reload();
    void openInEditor();

    QString m_path;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_open = nullptr;
};

} // namespace tutor::ui
