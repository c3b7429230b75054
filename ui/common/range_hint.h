// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSpinBox;

// A number typed outside the field's range is not taken: the field goes back
// to its value when editing ends. So that the user sees why, the range
// ("30 to 3600 s") appears beside the field, in a label named after it with
// "Range" appended, from when the user types a number out of range until they
// type one in range. The field must sit in a box layout.
void showRangeBeside(QSpinBox* field);
