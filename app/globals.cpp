/*
 * Holds the values the windows share, which start out empty or false.
 */
#include "app/globals.h"

using namespace Qt::StringLiterals;

QString AppFolder;
bool IsConnected = false;
bool PlayersRequested = false;
QString CurrentMap;
QStringList GameTypeCodes;
QString DialogResult;

QStringList StandardGameTypeCodes()
{
    // The order is the numbering: "re" is entry 3, at index 2.
    return {u"dm"_s, u"tdm"_s, u"re"_s, u"bel"_s, u"sd"_s, u"hq"_s};
}
