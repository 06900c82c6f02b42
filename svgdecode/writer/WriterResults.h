#pragma once
// File results of the writer's entry points, beside the program-wide codes of KResult.h.

enum : int {
  kResultFileWriteFailed = 118,  // the file could not be created or written
  kResultAccessDenied = 201,     // creating or writing the file was refused by its permissions
  kResultFileException = 203,    // a file error reached an entry point while writing a stream
};
