#pragma once
// The machine description at the top of the report.
#include <string>
#include <vector>

struct sSystemFacts;
// The report lines for these facts, in order, without line ends.
std::vector<std::string> FormatSystemReport(const sSystemFacts& facts);
void WriteSystemReport();
