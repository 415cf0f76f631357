// Whole text files in code page 932. A file is read at once into memory and
// closed before its contents are used, so readers may nest (a catalogue load
// in the middle of a settings or document read) without sharing a handle.
// A write goes through the one safe save (platform/safe_save.h): a failed
// write never destroys the old file.
// Failures raise the run-time errors the file operations report (53 file not
// found, 76 path not found, 75 path/file access, 61 disk full, 57 device I/O).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/safe_save.h"

namespace sayanami {

// The bytes of the file (a path with "\" or "/" folders). Anything but a
// plain file (a folder, a device, a pipe) raises error 75.
std::string ReadFileBytes(std::u16string_view path);

// The text of a data file's bytes, decoded from code page 932. An empty
// file raises the FileReadError Empty. A file is no text file of ours
// (NotOurs: a picture, a program, a compressed file) when it holds a NUL
// byte anywhere, or outside the double quotes of a quoted field a control
// byte besides the tab, CR, LF and the old end-of-file mark. Inside quotes
// the other control bytes are text (an older document's cell texts).
std::u16string DataFileText(std::string_view bytes);

// The text of the file, as ReadFileBytes reads it and DataFileText takes it.
std::u16string ReadTextFile(std::u16string_view path);

// A fingerprint of a file's contents (their length and a 64-bit hash): two
// different contents give the same stamp only by a freak of the hash.
uint64_t ContentStamp(std::string_view bytes);

// The stamp of the file's present contents; none when there is no plain
// file there or it cannot be read.
std::optional<uint64_t> FileContentStamp(std::u16string_view path);

// Replaces the file with the text, encoded in code page 932. A character
// without a form there raises UnmappableTextError and the file stays as it
// was. The caller supplies the line ends.
void WriteTextFileReplacing(std::u16string_view path, std::u16string_view text);

// The process's current directory, ending in the path separator.
std::u16string CurrentDirectory();

// The path in full, as a message names a file: a relative one is taken from
// the current directory.
std::u16string FullPath(std::u16string_view path);

}  // namespace sayanami
