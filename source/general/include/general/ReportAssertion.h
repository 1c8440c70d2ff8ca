#pragma once
// The program's assertion report: logs the failed condition and goes on.

void ReportAssertion(const char* condition, const char* file, int line);
