#include "diagnostics/log.h"

namespace veska::diagnostics {
namespace detail {

constinit std::atomic<LevelLimit> max_level{LevelLimit::Off};

void dispatch(const EventSite& /*site*/, const MessageWriter& /*message*/) {}

}  // namespace detail

std::expected<void, InstallError> install_diagnostic_log() { return {}; }

}  // namespace veska::diagnostics
