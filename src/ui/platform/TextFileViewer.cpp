/*
 * Shows a text file read-only in a modal dialog, scrolled to its end, with a button that hands the
 * file to a replaceable editor launcher. The constructor builds the widgets and calls reload(),
 * which reads at most kMaxShownBytes from the file's end and shows a notice when the file was cut.
 * showFile() runs a stack-allocated viewer modally. setEditorLauncher() swaps the process-wide
 * launcher that openInEditor() calls.
 */
#include "ui/platform/TextFileViewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/RegularFile.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

namespace {

// A function-local static is created on first use and shared by every viewer, so a launcher set
// once applies to all later dialogs.
TextFileViewer::EditorLauncher& editorLauncher()
{
    static TextFileViewer::EditorLauncher launcher = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return launcher;
}

} // namespace

void TextFileViewer::setEditorLauncher(EditorLauncher launcher)
{
    // An empty std::function would throw when called, so passing none puts the desktop opener back
    // instead.
    if (launcher)
        editorLauncher() = std::move(launcher);
    else
        editorLauncher() = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

TextFileViewer::TextFileViewer(const QString& path, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_path(path)
{
    setWindowTitle(title);
    // showFile() keeps the viewer on the stack, so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(900, 640);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    m_notice->hide();

    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setAccessibleName(tr("File contents"));
    // The Monospace hint lets Qt fall back to another fixed-width font when this family is absent.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(13);
    m_text->setFont(mono);

    m_open = new QPushButton(tr("Open in &Editor"), this);
    m_open->setAccessibleName(tr("Open the file in the desktop's text editor"));
    auto* closeButton = new QPushButton(tr("&Close"), this);
    // As the default button, Close answers Enter.
    closeButton->setDefault(true);
    for (auto* b : {m_open, closeButton})
        b->setMinimumSize(160, 48);

    connect(m_open, &QPushButton::clicked, this, &TextFileViewer::openInEditor);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    reload();
    closeButton->setFocus();
}

void TextFileViewer::reload()
{
    // Through the core's reader: a pipe in the file's place would wait for ever, and a device
    // (a link to /dev/zero) would fill the memory.
    std::string bytes;
    bool cut = false;
    int error = 0;
    // When the read fails, the error code is turned into words by regularFileProblem() and shown
    // in place of the contents, with no notice.
    if (!readRegularFileTail(QFile::encodeName(m_path).toStdString(), kMaxShownBytes, bytes, &cut, &error)) {
        m_text->setPlainText(
            tr("The file %1 cannot be shown: %2.").arg(m_path, toQString(regularFileProblem(error))));
        return;
    }
    if (cut) {
        // Start at a whole line.
        const auto nl = bytes.find('\n');
        // A cut tail usually starts mid-line, so everything up to the first newline goes. If that
        // newline is the last byte, nothing is erased and the text is not emptied.
        if (nl != std::string::npos && nl + 1 < bytes.size())
            bytes.erase(0, nl + 1);
        m_notice->setText(tr("This file is large: only its last %1 MB are shown here. Use Open in Editor to see "
                             "all of it.")
                              .arg(kMaxShownBytes / (1024 * 1024)));
        m_notice->show();
    }
    m_text->setPlainText(toQString(bytes));
    // Both the cursor and the scroll bar are moved so the newest lines are in view.
    m_text->moveCursor(QTextCursor::End);
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

void TextFileViewer::openInEditor()
{
    // A launcher that returns true ends here; false falls through to the message.
    if (editorLauncher()(m_path))
        return;
    // Nothing opened: say so, and name the file so it can be opened another way.
    QMessageBox box(QMessageBox::Information, tr("No text editor"),
                    tr("No text editor could be started for this file.\n\nThe file is:\n%1\n\nOpen it with any text "
                       "editor, or ask whoever looks after this computer to install one.")
                        .arg(m_path),
                    QMessageBox::Ok, this);
    // Selectable text lets the path be copied out of the box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

bool TextFileViewer::showFile(const QString& path, const QString& title, QWidget* parent)
{
    // Only a missing path returns false; an existing file that cannot be read still opens a viewer
    // showing why.
    if (!QFileInfo::exists(path))
        return false;
    TextFileViewer viewer(path, title, parent);
    viewer.exec();
    return true;
}

} // namespace tutor::ui
