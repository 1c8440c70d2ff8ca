#pragma once
// A test CA and a server certificate signed by it, made at test time with the openssl tool in a
// temporary directory that goes away with the object.
#include <string>

struct TestCertificates {
    // names: the subjectAltName entries of the server certificate, such as "DNS:localhost"
    explicit TestCertificates(const std::string& names = "DNS:localhost");
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    std::string dir, ca, cert, key;
    bool made = false;
};
