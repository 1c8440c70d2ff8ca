#pragma once
// What every formatter of the library knows of the calling thread's locale: its digits.

class LocGenericFormatter {
public:
    // Whether a character of the client's character set other than "0" to "9" is a digit of the calling
    // thread's locale (the locale's own digits, where it writes numbers with other ones).
    static bool isAnyDigit(char ch);
    // The value 0 to 9 of a digit of the locale ("0" to "9" or one of its own), or -1.
    static int digitValue(char ch);
};
