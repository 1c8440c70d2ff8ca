#pragma once
// A test CA and a server certificate signed by it, made at test time with the openssl tool in a
// temporary directory that goes away with the object.
#include <functional>
#include <string>

struct TestCertificates {
    // names: the subjectAltName entries of the server certificate. Tests connect by address, since a
    // fresh machine may have no host table that names localhost.
    explicit TestCertificates(const std::string& names = "IP:127.0.0.1,DNS:localhost");
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // A further server certificate of the same CA for other names; false when the tool fails.
    bool Issue(const std::string& names, const std::string& baseName, std::string* certFile, std::string* keyFile);

    std::string dir, ca, cert, key;
    bool made = false;
};

// The one set of a test run. An ini file beside it names its CA as the one the SSL/TLS library trusts
// ([VornThinClient] SslCaFile), followed by what moreSettings writes for the set, and VORN_INI points at it.
TestCertificates& RunCertificates(const std::function<std::string(const TestCertificates&)>& moreSettings = nullptr);
