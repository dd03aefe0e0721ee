#pragma once

#include <QDialog>

#include "clients/ClientsPresenter.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tutor {
class Clients;
}

namespace tutor::ui {

// "Select a client": the client list with add, delete and OK. Shown modally by SelectClient.
class frmClients : public QDialog {
    Q_OBJECT
public:
    explicit frmClients(Clients& clients, QWidget* parent = nullptr);

    QListWidget* lstClients() const { return m_lstClients; }
    QPushButton* cmdAddNewClient() const { return m_cmdAddNewClient; }
    QPushButton* cmdDelete() const { return m_cmdDelete; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QLabel* lblInstructions() const { return m_lblInstructions; }

    // Closing the window by its frame or Escape confirms like OK: a client is always selected.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void confirm();

    Clients& m_clients;
    ClientsPresenter m_presenter;
    QListWidget* m_lstClients = nullptr;
    QPushButton* m_cmdAddNewClient = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QLabel* m_lblClients = nullptr;
    QLabel* m_lblInstructions = nullptr;
};

// Shows the client screen modally and returns once a client is confirmed: ClientName and
// ClientNumber are then set and the program settings file is the client's
// (AppState::gIniFileName). Called at start-up over the splash, from the main menu, at
// lesson start without a client, and by the progress-data view when no client is set.
void SelectClient(Clients& clients, QWidget* parent = nullptr);

} // namespace tutor::ui
