// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/colour_runs.h"

QList<ColourRun> colourRuns(QStringView text)
{
    QList<ColourRun> runs;
    ColourRun run;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const bool code = text[index] == u'^' && index + 1 < text.size() && text[index + 1] != u'^';
        if (!code) {
            run.text += text[index];
            continue;
        }
        if (!run.text.isEmpty())
            runs.append(run);
        run = {(text[index + 1].unicode() - u'0') & 7, {}};
        ++index;
    }
    if (!run.text.isEmpty())
        runs.append(run);
    return runs;
}
