#include "link/rcon_refusal.h"

RconRefusal RefusalIn(QStringView answer)
{
    if (answer.contains(u"Bad rconpassword.", Qt::CaseInsensitive))
        return RconRefusal::BadPassword;
    if (answer.contains(u"No rconpassword set on the server.", Qt::CaseInsensitive))
        return RconRefusal::NoPasswordSet;
    return RconRefusal::None;
}
