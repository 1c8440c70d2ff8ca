#include "peer/TestCertificates.h"

#include <cstdlib>
#include <fstream>

TestCertificates::TestCertificates(const std::string& names)
{
    char pattern[] = "/tmp/vorn-tls-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    dir = pattern;
    ca = dir + "/ca.pem";
    cert = dir + "/server.pem";
    key = dir + "/server.key";
    const std::string ext = dir + "/san.ext";
    std::ofstream(ext) << "subjectAltName=" << names << "\n";
    const std::string quiet = " >/dev/null 2>&1";
    const std::string commands[] = {
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=VornTestCA -keyout " + dir + "/ca.key -out " + ca,
        "openssl req -newkey rsa:2048 -nodes -subj /CN=VornTestServer -keyout " + key + " -out " + dir + "/server.csr",
        "openssl x509 -req -in " + dir + "/server.csr -CA " + ca + " -CAkey " + dir + "/ca.key -CAcreateserial -days 2 -extfile " +
            ext + " -out " + cert,
    };
    for (const std::string& command : commands)
        if (std::system((command + quiet).c_str()) != 0)
            return;
    made = true;
}

TestCertificates::~TestCertificates()
{
    if (!dir.empty())
        std::system(("rm -rf '" + dir + "'").c_str());
}
