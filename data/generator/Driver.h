// The generator's driver: the list of modules it writes, in order.
#pragma once

#include <string>
#include <vector>

namespace generator {

struct TDriverResult {
  int FilesWritten = 0;
  std::string Message;
};

// The record classes of the full run, in the order they are written (the
// bonus record comes twice, as it always has).
const std::vector<std::string>& ClaseleRulariiComplete();
// The two classes of the trial run.
const std::vector<std::string>& ClaseleDeProba();

// Writes the modules below root (see main.cpp for the folders). The trial
// run writes the two trial modules only.
TDriverResult GenereazaTot(const std::string& root, bool proba);

}  // namespace generator
