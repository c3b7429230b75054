// SPDX-License-Identifier: GPL-3.0-or-later
// Any datagram through the public status reader and the profile detection:
// only the two answers are read, every value read is the server's own text,
// every player comes from a line of the answer, and detection always picks
// a profile.
#include "link/game_profile.h"
#include "link/public_status.h"
#include "tests/fuzz/fuzz_check.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Decoded as the channels decode a datagram.
    const QString datagram =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<PublicStatus> status = readPublicStatus(datagram);
    if (!status) {
        FUZZ_CHECK(!datagram.startsWith(u"\xFF\xFF\xFF\xFFstatusResponse\n"_s) &&
                   !datagram.startsWith(u"\xFF\xFF\xFF\xFFinfoResponse\n"_s));
        return 0;
    }
    FUZZ_CHECK(datagram.startsWith(u"\xFF\xFF\xFF\xFF"_s));
    for (auto pair = status->variables.cbegin(); pair != status->variables.cend(); ++pair) {
        FUZZ_CHECK(!pair.key().isEmpty());
        FUZZ_CHECK(datagram.contains(u'\\' + pair.key() + u'\\' + pair.value()));
    }
    FUZZ_CHECK(status->players.size() <= datagram.count(u'\n'));
    if (status->kind == PublicStatus::Kind::Info)
        FUZZ_CHECK(status->players.isEmpty());
    FUZZ_CHECK(status->maxClients() >= -1);
    FUZZ_CHECK(!chooseProfile(AutomaticProfile, status).name.isEmpty());
    return 0;
}
