// Feeds arbitrary bytes to the entry paths: each line of the input is one entry, its first byte
// choosing the field (or the pressure dialog) and the rest being the text typed. After every
// entry the state must be complete and finite, and an entry that fails must leave it untouched.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "air_state.h"
#include "errors.h"
#include "property_entry.h"

namespace {

using namespace dewvane;

void Check(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const AirState startup = StartupState();
    AirState state = startup;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        if (line.empty()) continue;
        const unsigned target = static_cast<unsigned char>(line[0]) % 8;
        const std::string_view text = line.substr(1);
        const AirState before = state;
        try {
            if (target == 7) {
                state = WithPressureText(state, text, Calculation::Fitted);
                Check(PatmAccepted(state.Patm, Calculation::Fitted));
            } else {
                ApplyEntry(static_cast<EntryField>(target), state, text, Calculation::Fitted);
            }
        } catch (const DewvaneError&) {
            Check(state == before);
        }
        Check(AllFinite(state));
        Check(state.Patm == before.Patm || target == 7);
        // The humidity ratio of a state with a subnormal vapour pressure may round to zero at
        // a higher pressure; the vapour pressure itself stays positive.
        Check(state.RH >= 0 && state.Pws > 0 && state.Pw > 0 && state.AH >= 0);
    }
    return 0;
}
