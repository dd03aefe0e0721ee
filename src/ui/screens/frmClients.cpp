/*
 * Builds the modal client-selection dialog and wires its list and buttons to a ClientsPresenter
 * that holds the client list and the current selection. The presenter is loaded in the
 * constructor, and every add or delete is followed by refresh, which rebuilds the list from it.
 * OK, Escape and the close box all go through confirm, which falls back to the general client when
 * nothing is highlighted; a double-click chooses and accepts directly. The instructions label acts
 * as a link through an event filter that shows the instructions in a message box.
 */
#include "ui/screens/frmClients.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MessageBoxes.h"
#include "base/Text.h"
#include "clients/Clients.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {

namespace {

// Every '~' becomes a line break; this is applied to the instructions text before it is shown.
std::string withLineBreaks(std::string text)
{
    for (auto& c : text)
        if (c == '~')
            c = '\n';
    return text;
}

} // namespace

frmClients::frmClients(Clients& clients, QWidget* parent)
    : QDialog(parent)
    , m_clients(clients)
    , m_presenter(clients)
{
    setObjectName(QStringLiteral("frmClients"));
    setWindowTitle(QStringLiteral("Select a client"));
    setModal(true);
    resize(620, 560);
    QFont big = font();
    big.setPointSize(14);
    setFont(big);

    m_lblClients = new QLabel(QStringLiteral("Select a Client and click [OK]"), this);
    m_lblClients->setObjectName(QStringLiteral("lblClients"));
    QFont heading = big;
    heading.setBold(true);
    heading.setPointSize(16);
    m_lblClients->setFont(heading);

    m_lstClients = new QListWidget(this);
    m_lstClients->setObjectName(QStringLiteral("lstClients"));
    m_lstClients->setToolTip(QStringLiteral("Double-click on a client to quickly select that client"));
    m_lstClients->setAccessibleName(QStringLiteral("Clients"));

    m_cmdAddNewClient = new QPushButton(QStringLiteral("Add New Client"), this);
    m_cmdAddNewClient->setObjectName(QStringLiteral("cmdAddNewClient"));
    m_cmdDelete = new QPushButton(QStringLiteral("Delete Selected Client"), this);
    m_cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setToolTip(QStringLiteral("Use the selected client"));
    m_cmdOK->setDefault(true);
    for (auto* b : {m_cmdAddNewClient, m_cmdDelete, m_cmdOK})
        b->setMinimumSize(240, 48);

    m_lblInstructions = new QLabel(QStringLiteral("Click here for instructions."), this);
    m_lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    m_lblInstructions->setStyleSheet(
        QStringLiteral("color: %1; text-decoration: underline;").arg(schemedText(QColor(0x1a, 0x4f, 0xb0)).name()));
    m_lblInstructions->setCursor(Qt::PointingHandCursor);
    m_lblInstructions->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdAddNewClient);
    buttons->addWidget(m_cmdDelete);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_lstClients, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblClients);
    layout->addLayout(middle, 1);
    layout->addWidget(m_lblInstructions);

    // The presenter's beep and the clients' busy flag are bound to Qt here. Busy shows the wait
    // cursor; each setOverrideCursor needs one matching restore, since Qt stacks override cursors.
    m_presenter.beep = [] { QApplication::beep(); };
    m_clients.setBusy = [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };

    connect(m_lstClients, &QListWidget::currentRowChanged, this, [this](int row) {
        // This skips the no-selection row (-1) and re-selecting the row the presenter already
        // holds.
        if (row >= 0 && row != m_presenter.selected())
            m_presenter.selectClient(row);
    });
    connect(m_lstClients, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A double-click chooses and closes at once, without confirm's empty-selection fallback.
        m_presenter.chooseClient(m_lstClients->row(item));
        QDialog::accept();
    });
    connect(m_cmdAddNewClient, &QPushButton::clicked, this, [this] {
        m_presenter.addNewClient();
        // Rebuilding shows the new client and highlights the presenter's selection.
        refresh();
        m_lstClients->setFocus();
    });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] {
        m_presenter.deleteSelectedClient();
        refresh();
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmClients::confirm);

    // Loaded before the first refresh, which reads the presenter's list.
    m_presenter.load();
    refresh();
}

void frmClients::refresh()
{
    // Signals are blocked while the list is rebuilt, so clearing it and setting the current row
    // don't call selectClient again.
    const QSignalBlocker block(m_lstClients);
    m_lstClients->clear();
    for (const auto& entry : m_presenter.list()) {
        // A very long name from an older list is shown shortened; the whole name is in the
        // tooltip and is what a screen reader says.
        const QString name = toQString(entry.name);
        auto* item = new QListWidgetItem(toQString(shortenedText(entry.name, ClientsPresenter::kMaxNameLength)),
                                         m_lstClients);
        // The client number is stored on the item as user data; the shown text may be shortened.
        item->setData(Qt::UserRole, toQString(entry.number));
        item->setData(Qt::AccessibleTextRole, name);
        if (item->text() != name)
            item->setToolTip(name);
    }
    // Highlights the presenter's selection.
    m_lstClients->setCurrentRow(m_presenter.selected());
}

void frmClients::confirm()
{
    // Nothing highlighted (a Ctrl+click clears the selection): OK means the general client.
    if (m_lstClients->selectedItems().isEmpty())
        m_presenter.selectGeneralClient();
    m_presenter.confirmSelectedClient();
    QDialog::accept();
}

void frmClients::reject()
{
    // Escape and the close box confirm like OK, so the dialog never ends without a confirmed
    // client.
    confirm();
}

bool frmClients::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblInstructions && event->type() == QEvent::MouseButtonRelease) {
        m_clients.boxes().show(withLineBreaks(ClientsPresenter::instructionsText()), vbInformation,
                               "Select a client");
        // Returning true consumes the release after the instructions are shown.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SelectClient(Clients& clients, QWidget* parent)
{
    frmClients screen(clients, parent);
    // Blocks until confirm or a double-click accepts.
    screen.exec();
}

} // namespace tutor::ui
