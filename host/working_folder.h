// SPDX-License-Identifier: GPL-3.0-or-later
// Names given on the command line mean the folder they were given in: a relative
// name is made absolute against the starting process's working folder before it
// reaches the UI, here or in a running player that takes a second start's items
// (whose own working folder is another one). The history is keyed by the result.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace working_folder {

// True for an item the player opens as an address ("scheme://...", as http://,
// rtsp:// or an undecoded file:// URI), leading white space allowed as the UI
// allows it.
bool IsAddress(std::string_view item);

// `item` joined to `folder` (an absolute path) when it is a relative local path,
// with its "." parts and doubled slashes dropped; ".." stays, as it means the
// parent of what a link points to. Absolute paths, addresses and items of white
// space alone come back unchanged. Bytes are kept as given (any encoding).
std::string AbsoluteItem(std::string_view item, std::string_view folder);

// The working folder as the user's shell names it: $PWD when it is an absolute
// path without "." or ".." parts that names the current directory (a link the
// user went through stays in the name), else getcwd(); none when neither can be
// read (the current directory was removed, or is out of reach).
std::optional<std::string> Current();

// Makes every item absolute against `folder`. False, with the items unchanged,
// when a relative item is among them and there is no folder.
bool MakeItemsAbsolute(std::vector<std::string>& items, const std::optional<std::string>& folder);

}  // namespace working_folder
