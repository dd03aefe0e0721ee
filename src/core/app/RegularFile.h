#pragma once

#include <cstddef>
#include <string>

namespace tutor {

// Opens path for reading only when it is a regular file, without ever blocking: a named pipe,
// device or folder where a file is expected is refused at once. Returns the descriptor, or -1
// with *error set (ENOENT, EISDIR for a folder, ENODEV for a pipe or device, or the system's).
int openRegularFile(const std::string& path, int* error = nullptr);

// Whether path is a regular file this program may open for reading (checked without blocking).
bool isReadableRegularFile(const std::string& path);

// Reads a regular file whole when it holds at most maxBytes (EFBIG otherwise). False with
// *error set as openRegularFile does.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, int* error = nullptr);

// Reads a regular file whole when it holds at most maxBytes, else only its last maxBytes (*cut
// then true): for viewers, which show the newest part of a log or record and never load a
// runaway file whole. False with *error set as openRegularFile does.
bool readRegularFileTail(const std::string& path, std::size_t maxBytes, std::string& out, bool* cut = nullptr,
                         int* error = nullptr);

// A short reason for such an error (or a failed write), in words for the people who use the
// program: "it is a folder, not a file", "it is not a plain file (...)", "the disk is full",
// or the system's text.
std::string regularFileProblem(int error);

} // namespace tutor
