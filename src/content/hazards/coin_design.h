#pragma once
#include <string>
#include <vector>

// The designers' values for coins and the permanent magnet, read from data/hazards/coins.json.
struct CoinDesign {
  int coinValue = 1;
  float speed = 6, acceleration = 30;
  std::vector<float> magnetSizes{1.2f, 1.7f, 2.2f, 2.7f, 3.2f, 3.8f};
  float detectorBehind = 2.5f, detectorWidth = 0.5f, detectorHeight = 30;
};

// Reads the file; a missing file or a bad value is logged with the file and key and leaves the
// built-in value. Returns the number of such problems.
int loadCoinDesign(const std::string& path, CoinDesign& design);
// The shipped values, read once.
const CoinDesign& coinDesign();
