// Every service answer reader: the seventeen operations' envelopes, their first data records, and
// the bare configuration record that a hosting page hands over. The first byte picks the reader.
#include "halvorn/network/app_config.h"
#include "halvorn/network/app_state.h"
#include "halvorn/network/json_record.h"
#include "halvorn/network/metric.h"
#include "halvorn/network/ranking.h"
#include "halvorn/network/server_status.h"
#include "halvorn/network/token.h"

#include <cstdint>
#include <exception>
#include <string>

namespace {
using namespace Halvorn::Network;

template <class Record>
void Read(const std::string& text) {
    try {
        const auto answer = Record::Response(text);
        (void)Record::FirstData(answer);
    } catch (const JsonReadError&) {
        // An answer that is not the envelope is reported by the exchange; reading it must only fail.
    }
}

using Reader = void (*)(const std::string&);
constexpr Reader kReaders[] = {
    Read<Token_CreateToken>,
    Read<Token_GetStatus>,
    Read<Token_KillToken>,
    Read<Token_Login>,
    Read<Token_CreateSwitchUserToken>,
    Read<Token_ApplySwitchUserToken>,
    Read<Token_UpdateSwitchUserTokens>,
    Read<AppConfig_GetAppConfig>,
    Read<ServerStatus_GetServerStatus>,
    Read<AppState_GetAppStates>,
    Read<AppState_SaveAppState>,
    Read<AppState_LoadAppState>,
    Read<AppState_RemoveAppState>,
    Read<Ranking_GetRanking>,
    Read<Ranking_SaveRank>,
    Read<Metric_GetCounter>,
    Read<Metric_IncrementCounter>,
    [](const std::string& text) {
        try {
            (void)AppConfig_GetAppConfig::ResponseConfig(text);
        } catch (const JsonReadError&) {
        }
    },
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Reader read = kReaders[data[0] % (sizeof(kReaders) / sizeof(kReaders[0]))];
    read(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
