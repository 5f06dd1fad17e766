#include "xml/xml_function.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "text/host_bytes.h"
#include "text/results.h"
#include "text/switches.h"
#include "text/text_building.h"
#include "xml/document.h"
#include "xml/work_buffer.h"

namespace xml {

namespace {

constexpr int32_t kNoWorkBuffer = -108;
constexpr uint64_t kMaxBuffer = std::numeric_limits<uint32_t>::max();

enum class Mode { Node, Attributes };

// Fills `out` (seeded from the document, still empty) with the part of the
// document the path names, an error text, or nothing.
void Extract(host::TextView switches, host::TextView path, host::TextView document,
             host::Text& out) {
    const uint32_t documentUnits = document.size();
    if (documentUnits == 0)
        return;
    Mode mode;
    if (text::HasSwitch(switches, "-getnode"))
        mode = Mode::Node;
    else if (text::HasSwitch(switches, "-getattributes"))
        mode = Mode::Attributes;
    else
        return;
    const uint32_t pathUnits = path.size();
    if (pathUnits == 0) {
        text::ErrorText(plugin::kMissingParameters, out);
        return;
    }

    // UTF-8 takes at most three bytes per UTF-16 unit (a surrogate pair
    // takes four for two), plus the terminator.  The host's byte count is
    // 32-bit, so a document whose UTF-8 form could exceed it is refused.
    const uint64_t documentSize = uint64_t{documentUnits} * 3 + 1;
    const uint64_t pathSize = std::max<uint64_t>(uint64_t{pathUnits} * 4 + 2, 2000);
    if (documentSize > kMaxBuffer || pathSize > kMaxBuffer) {
        text::ErrorText(kNoWorkBuffer, out);
        return;
    }
    const WorkBuffer doc(documentSize);
    const WorkBuffer pathBytes(pathSize);
    const WorkBuffer stepName(pathSize);
    if (!doc.ok() || !pathBytes.ok() || !stepName.ok()) {
        text::ErrorText(kNoWorkBuffer, out);
        return;
    }
    document.bytes(doc.data(), static_cast<uint32_t>(documentSize), 0, host::kNpos, kFmxEncUtf8);
    path.bytes(pathBytes.data(), static_cast<uint32_t>(pathSize), 0, host::kNpos, kFmxEncUtf8);

    // The document ends at its first NUL byte.
    const auto* nul = static_cast<const char*>(std::memchr(doc.data(), 0, documentSize));
    const size_t length =
        RemoveComments(doc.data(), nul ? static_cast<size_t>(nul - doc.data()) : documentSize);
    if (length == 0)
        return;
    const PathMatch match = WalkPath(doc.data(), static_cast<uint32_t>(length), pathBytes.data(),
                                     stepName.data(), static_cast<size_t>(pathSize));
    if (!match.found)
        return;
    const uint32_t first = mode == Mode::Node ? match.contentFirst : match.attrFirst;
    const uint32_t last = mode == Mode::Node ? match.contentLast : match.attrLast;
    if (first <= last)
        text::SetTextFromBytes(std::string_view(doc.data() + first, last - first + 1), out,
                               kFmxEncUtf8);
}

}  // namespace

fmx_errcode HandleXml(const plugin::FunctionCall& call) {
    const host::DataVect& params = call.params;
    if (params.size() < 3)
        return plugin::kMissingParameters;
    const host::TextView document = params.atAsText(2);
    host::Text out;
    text::SeedOutputText(document, out);
    Extract(params.atAsText(0), params.atAsText(1), document, out);
    text::SetTextResult(call.result, out, text::ParamLocale(params, 1));
    return 0;
}

}  // namespace xml
