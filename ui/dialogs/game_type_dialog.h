#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class GameTypeDialog;
}

// Picks one of the server's six game types and answers with its short code
// through DialogResult. Its buttons only hide it, so the selection is still
// there at the next showing.
class GameTypeDialog : public QDialog {
    Q_OBJECT

public:
    explicit GameTypeDialog(QWidget* parent = nullptr);
    ~GameTypeDialog() override;

    // Marks list entry index (0 to 5) as the server's current type.
    void selectEntry(int index);

    // Esc and the close box answer as "Cancel" does.
    void reject() override;

private:
    void confirmSelection();
    void cancel();

    std::unique_ptr<Ui::GameTypeDialog> ui;
};
