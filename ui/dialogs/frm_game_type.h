#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmGameType;
}

// Picks one of the server's six game types and answers with its short code
// through DialogResult. Its buttons only hide it, so the selection is still
// there at the next showing.
class frmGameType : public QDialog {
    Q_OBJECT

public:
    explicit frmGameType(QWidget* parent = nullptr);
    ~frmGameType() override;

    // Marks list entry index (0 to 5) as the server's current type.
    void SelectEntry(int index);

    // Esc and the close box answer as "Cancel" does.
    void reject() override;

private:
    void confirmSelection();
    void cancel();

    std::unique_ptr<Ui::frmGameType> ui;
};
