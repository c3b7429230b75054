#include "option_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>

void ShowSwitchState(QButtonGroup& pair, int state)
{
    const QList<QAbstractButton*> buttons = pair.buttons();
    for (QAbstractButton* button : buttons)
        button->setEnabled(true);
    if (QAbstractButton* current = pair.button(state))
        current->setEnabled(false);
}
