// SPDX-License-Identifier: Apache-2.0
#include "command_line/scanner.h"

#include <algorithm>

#include "base/decimal.h"
#include "base/utf8.h"
#include "command_line/jaro.h"

namespace veska::command_line {

namespace {

// An option named without "=" and not completed yet; `value` is the next
// word once it has taken it.
struct Pending {
  // Index into the table; never the help index, since the help flag ends the scan instead of
  // waiting.
  std::size_t option;
  // Empty while the option waits; a later plain word fills it (see run), and the option then stays
  // pending until the next option word or the end.
  std::optional<std::string_view> value;
};

// The linear search keeps only the first position of each index, so the vector records the order
// of first arrival.
void add_if_absent(std::vector<std::size_t>& options, std::size_t option) {
  if (std::find(options.begin(), options.end(), option) == options.end()) {
    options.push_back(option);
  }
}

// Holds the state of one left-to-right pass over the words: the converted slots, the order in
// which options were completed, and at most one option still waiting for its value.
class Scanner {
 public:
  // One slot per table option in table order; the help flag has no slot.
  explicit Scanner(const CommandSpec& command)
      : command_(command), values_(command.options.size()) {}

  ScanResult run(std::span<const std::string_view> words);

 private:
  std::optional<UsageError> complete(std::size_t option,
                                     std::optional<std::string_view> value);
  std::optional<UsageError> complete_pending();
  // Completes the pending option while another error is about to be
  // reported; its own error is dropped. Returns the option if it had a value.
  std::optional<std::size_t> complete_pending_dropping_error();
  std::optional<std::size_t> find_long(std::string_view name) const;
  UsageError unexpected(std::string_view word) const;
  // A "--name" that names no option of the table.
  UsageError unknown_option(std::string_view name);
  // A value attached with "=" to the help flag or a flag option.
  UsageError value_on_flag(std::size_t option, std::string_view value);
  // A "--name" or "--name=value" word; an error or help request ends the scan.
  std::optional<ScanResult> long_option(std::string_view word);
  std::optional<UsageError> finish();
  void note_in_play(std::size_t option);

  const CommandSpec& command_;
  std::vector<OptionValue> values_;
  std::vector<std::size_t> in_play_;  // order of first completion
  std::optional<Pending> pending_;
};

// Table options are searched before the help flag, so a table option with the help flag's long
// name shadows it. The help flag comes back as help_index(), one past the last table index.
std::optional<std::size_t> Scanner::find_long(std::string_view name) const {
  for (std::size_t i = 0; i < command_.options.size(); ++i) {
    if (command_.options[i].long_name == name) return i;
  }
  if (name == command_.help_flag.long_name) return command_.help_index();
  return std::nullopt;
}

void Scanner::note_in_play(std::size_t option) { add_if_absent(in_play_, option); }

// The echoed word goes through lossy UTF-8, so bytes that are not valid UTF-8 can still be
// printed.
UsageError Scanner::unexpected(std::string_view word) const {
  UsageError error{.kind = UsageErrorKind::UnexpectedArgument};
  error.word = base::lossy_utf8(word);
  error.usage = UsageLineForm::Full;
  return error;
}

// Checks run in a fixed order: a flag named twice is UsedTwice; a value option without a value is
// ValueMissing before the repeat check, so "--name a --name" reports ValueMissing; then the
// repeat, the per-kind validation and the conversion.
std::optional<UsageError> Scanner::complete(std::size_t option,
                                            std::optional<std::string_view> value) {
  const OptionSpec& option_spec = command_.options[option];
  OptionValue& slot = values_[option];
  if (option_spec.kind == ValueKind::Flag) {
    if (slot.given) {
      return UsageError{.kind = UsageErrorKind::UsedTwice,
                        .option = option,
                        .usage = UsageLineForm::Full};
    }
    slot.given = true;
    slot.flag = true;
    note_in_play(option);
    return std::nullopt;
  }
  if (!value) return UsageError{.kind = UsageErrorKind::ValueMissing, .option = option};
  if (slot.given) {
    return UsageError{.kind = UsageErrorKind::UsedTwice,
                      .option = option,
                      .usage = UsageLineForm::Full};
  }
  switch (option_spec.kind) {
    case ValueKind::Path:
      // An empty Path, as from "--path=", counts as missing, while Text accepts the empty value.
      if (value->empty()) {
        return UsageError{.kind = UsageErrorKind::ValueMissing, .option = option};
      }
      break;
    case ValueKind::Text:
    case ValueKind::Unsigned:
      // Unsigned values pass this UTF-8 check first, so the InvalidNumber error below can echo the
      // word without lossy conversion.
      if (!base::is_valid_utf8(*value)) {
        return UsageError{.kind = UsageErrorKind::InvalidUtf8,
                          .option = option,
                          .usage = UsageLineForm::Full};
      }
      break;
    // Flags returned above; the case keeps the switch covering every kind.
    case ValueKind::Flag:
      break;
  }
  if (option_spec.kind == ValueKind::Unsigned) {
    // parse_unsigned yields either the number or a reason text; the reason is copied into the
    // error for the message.
    const auto parsed = base::parse_unsigned(*value);
    if (const auto* reason = std::get_if<std::string_view>(&parsed)) {
      return UsageError{.kind = UsageErrorKind::InvalidNumber,
                        .option = option,
                        .word = std::string(*value),
                        .reason = std::string(*reason)};
    }
    slot.number = std::get<std::uint64_t>(parsed);
  } else {
    slot.bytes = std::string(*value);
  }
  // given is set only after the value passed every check, so a failed option leaves its slot
  // untouched.
  slot.given = true;
  note_in_play(option);
  return std::nullopt;
}

// The pending option is cleared before it is completed, so an error here leaves no option waiting.
std::optional<UsageError> Scanner::complete_pending() {
  if (!pending_) return std::nullopt;
  const Pending pending = *pending_;
  pending_.reset();
  return complete(pending.option, pending.value);
}

// The option counts as held only if it had taken a value, whether or not that value then
// converted: "--count x" yields the option, a bare "--count" yields nothing.
std::optional<std::size_t> Scanner::complete_pending_dropping_error() {
  if (!pending_) return std::nullopt;
  const Pending pending = *pending_;
  pending_.reset();
  (void)complete(pending.option, pending.value);
  if (!pending.value) return std::nullopt;
  return pending.option;
}

// The option still pending at the end is completed first, so a trailing "--name" reports
// ValueMissing rather than going to the required check.
std::optional<UsageError> Scanner::finish() {
  if (auto error = complete_pending()) return error;
  for (std::size_t i = 0; i < command_.options.size(); ++i) {
    const OptionSpec& option_spec = command_.options[i];
    OptionValue& slot = values_[i];
    // Defaults fill only options never named, never flags, and only when the table gives a
    // non-empty default.
    if (slot.given || option_spec.kind == ValueKind::Flag ||
        option_spec.default_value.empty())
      continue;
    if (option_spec.kind == ValueKind::Unsigned) {
      // A table's Unsigned default must parse; std::get would throw otherwise.
      slot.number =
          std::get<std::uint64_t>(base::parse_unsigned(option_spec.default_value));
    } else {
      slot.bytes = std::string(option_spec.default_value);
    }
  }
  // A default does not set given, so a required option with a default is still listed as missing
  // when it is not named.
  UsageError missing{.kind = UsageErrorKind::MissingOptions};
  for (std::size_t i = 0; i < command_.options.size(); ++i) {
    if (command_.options[i].required && !values_[i].given) missing.missing.push_back(i);
  }
  if (missing.missing.empty()) return std::nullopt;
  // Missing options get a context usage line built from the options completed so far.
  missing.usage = UsageLineForm::Context;
  missing.in_play = in_play_;
  return missing;
}

UsageError Scanner::unknown_option(std::string_view name) {
  // The pending option counts as in play when it had taken a value, even if
  // converting that value failed.
  if (const auto held = complete_pending_dropping_error()) note_in_play(*held);
  // Names are listed in option order with the help flag last, so a suggestion's position in this
  // list equals its option index and the help flag lands on help_index().
  std::vector<std::string_view> names;
  for (const auto& option_spec : command_.options) names.push_back(option_spec.long_name);
  names.push_back(command_.help_flag.long_name);
  // The echo is "--" and the name only; an "=value" part is not shown.
  UsageError error = unexpected("--" + std::string(name));
  error.suggestion = suggest(name, names);
  error.in_play = in_play_;
  // The suggested option joins the context usage line even if it was never used.
  if (error.suggestion) add_if_absent(error.in_play, *error.suggestion);
  // With nothing in play a context line would show only required options, so the full line is used
  // instead.
  error.usage = error.in_play.empty() ? UsageLineForm::Full : UsageLineForm::Context;
  return error;
}

// The in-play list is copied before the pending option is completed, so an option waiting here is
// not shown in this error's usage line. The option may be help_index(); the usage text treats that
// index as not required.
UsageError Scanner::value_on_flag(std::size_t option, std::string_view value) {
  UsageError error{.kind = UsageErrorKind::ValueOnFlag,
                   .option = option,
                   .word = base::lossy_utf8(value),
                   .usage = UsageLineForm::Context,
                   .in_play = in_play_};
  add_if_absent(error.in_play, option);
  complete_pending_dropping_error();
  return error;
}

std::optional<ScanResult> Scanner::long_option(std::string_view word) {
  // run passes only words longer than two bytes starting with "--", so rest is never empty.
  const std::string_view rest = word.substr(2);
  const std::size_t equals = rest.find('=');
  const std::string_view name = rest.substr(0, equals);
  std::optional<std::string_view> attached;
  // Only the first "=" splits: "--name=a=b" attaches "a=b", and "--name=" attaches an empty value.
  if (equals != std::string_view::npos) attached = rest.substr(equals + 1);
  const std::optional<std::size_t> option = find_long(name);
  if (!option) return unknown_option(name);

  const bool takes_value = *option != command_.help_index() &&
                           command_.options[*option].kind != ValueKind::Flag;
  // A value on a flag is reported before the pending option is looked at, so this error wins over
  // the pending option's own.
  if (!takes_value && attached) return value_on_flag(*option, *attached);
  // The pending option is completed before help is honoured, so "--name --help" reports
  // ValueMissing for --name.
  if (auto error = complete_pending()) return *error;
  if (*option == command_.help_index()) return HelpRequest{};
  // Flags and "=" values complete at once; a value option without "=" waits for the next word.
  if (!takes_value || attached) {
    if (auto error = complete(*option, attached)) return *error;
  } else {
    pending_ = Pending{*option, std::nullopt};
  }
  return std::nullopt;
}

// Ends at the first error or help request; otherwise finish applies defaults and the required
// check, and the slots are moved into Matches.
ScanResult Scanner::run(std::span<const std::string_view> words) {
  bool trailing = false;
  for (const std::string_view word : words) {
    // Any word after "--", another "--" included, is unexpected; a "--" as the last word is
    // accepted and ignored.
    if (trailing) {
      complete_pending_dropping_error();
      return unexpected(word);
    }
    if (word == "--") {
      trailing = true;
      continue;
    }
    // A bare "--" was handled above, so every word reaching here has a name after the dashes.
    if (word.size() > 2 && word.starts_with("--")) {
      if (auto ended = long_option(word)) return std::move(*ended);
      continue;
    }
    // A lone "-" is not an option and falls through to be treated as a plain word.
    if (word.size() > 1 && word[0] == '-') {
      const base::DecodedCharacter c = base::decode_utf8_at(word, 1);
      // Only the first character after the dash is compared, so "-hx" is a help request just as
      // "-h" is.
      if (c.valid &&
          c.code_point == static_cast<char32_t>(command_.help_flag.short_name)) {
        if (auto error = complete_pending()) return *error;
        return HelpRequest{};
      }
      complete_pending_dropping_error();
      // The echo keeps the dash and its first character only: "-xyz" is reported as "-x".
      return unexpected(word.substr(0, 1 + c.length));
    }
    // Words beginning with "-" never get here, so a value starting with a dash can only be given
    // with "=".
    if (pending_ && !pending_->value) {
      pending_->value = word;
      continue;
    }
    complete_pending_dropping_error();
    // A plain word with no option waiting, or after the waiting one was filled, is stray: "--name
    // a b" reports b.
    return unexpected(word);
  }
  if (auto error = finish()) return *error;
  return Matches{std::move(values_)};
}

}  // namespace

// A fresh Scanner per call, so no state carries over between scans.
ScanResult scan_arguments(const CommandSpec& command,
                          std::span<const std::string_view> words) {
  return Scanner(command).run(words);
}

}  // namespace veska::command_line
