/*
 * Maps the core's style numbers onto Qt message boxes and back: the low three bits choose the
 * buttons, bits 0x70 the icon, and the clicked button is turned into the core's result code; ask
 * wraps a text input dialog.
 */
#include "ui/platform/QtMessageBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/platform/TextCodec.h"

namespace tutor::ui {

namespace {

QList<QMessageBox::StandardButton> buttonsFor(int style)
{
    // Masking with 7 keeps only the button-set bits, so icon and default-button flags in the same
    // style do not change the choice.
    switch (style & 7) {
    case vbOKCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case vbAbortRetryIgnore:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case vbYesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case vbYesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case vbRetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon iconFor(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int resultFor(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return vbOK;
    case QMessageBox::Cancel:
        return vbCancel;
    case QMessageBox::Abort:
        return vbAbort;
    case QMessageBox::Retry:
        return vbRetry;
    case QMessageBox::Ignore:
        return vbIgnore;
    case QMessageBox::Yes:
        return vbYes;
    case QMessageBox::No:
        return vbNo;
    default:
        return vbCancel;
    }
}

} // namespace

int QtMessageBoxes::show(const std::string& text, int style, const std::string& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(iconFor(style));
    box.setWindowTitle(toQString(title.empty() ? m_defaultTitle : title));
    box.setText(toQString(text));
    const auto buttons = buttonsFor(style);
    for (const auto b : buttons)
        box.addButton(b);
    // The third-button flag is tested first; a default index beyond the buttons shown, such as
    // vbDefaultButton3 with vbOKCancel's two buttons, falls back to the first.
    int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    box.setDefaultButton(buttons[defaultIndex]);
    // Escape answers Cancel or No where the box has one, as users expect.
    if (buttons.contains(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.contains(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons[0]);
    // The point size is raised to at least 14 and never lowered; a font sized in pixels reports a
    // negative point size, so it too is set to 14 points.
    QFont font = box.font();
    if (font.pointSizeF() < 14)
        font.setPointSizeF(14);
    box.setFont(font);
    box.exec();
    auto* clicked = box.clickedButton();
    // No clicked button, as when the box is closed without one, counts as Cancel, just as any
    // unmapped button does in resultFor.
    return clicked ? resultFor(box.standardButton(clicked)) : vbCancel;
}

bool QtMessageBoxes::ask(const std::string& prompt, const std::string& title, std::string& answer)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), toQString(title), toQString(prompt),
                                               QLineEdit::Normal, toQString(answer), &ok);
    // On cancel, answer keeps its earlier value, which was also the dialog's starting text.
    if (ok)
        answer = fromQString(text);
    return ok;
}

} // namespace tutor::ui
