/*
 * Makes a test CA and certificates signed by it with the openssl command, in a temporary directory
 * that the destructor removes. The constructor needs the directory first, then the CA, then Issue,
 * whose result goes into made. RunCertificates keeps one set for the process and points VORN_INI
 * at a settings file naming its CA.
 */
#include "peer/TestCertificates.h"

#include <cstdlib>
#include <fstream>

namespace {

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

TestCertificates::TestCertificates(const std::string& names)
{
    char pattern[] = "/tmp/vorn-tls-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern must be a writable array.
    if (!mkdtemp(pattern))
        return;
    dir = pattern;
    ca = dir + "/ca.pem";
    if (!run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=VornTestCA -keyout " + dir + "/ca.key -out " +
             ca))
        return;
    made = Issue(names, "server", &cert, &key);
}

bool TestCertificates::Issue(const std::string& names, const std::string& baseName, std::string* certFile,
                             std::string* keyFile)
{
    if (dir.empty())
        return false;
    const std::string base = dir + "/" + baseName;
    *certFile = base + ".pem";
    *keyFile = base + ".key";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(base + ".ext") << "subjectAltName=" << names << "\n";
    return run("openssl req -newkey rsa:2048 -nodes -subj /CN=VornTestServer -keyout " + *keyFile + " -out " + base +
               ".csr") &&
           run("openssl x509 -req -in " + base + ".csr -CA " + ca + " -CAkey " + dir + "/ca.key -CAcreateserial -days 2 -extfile " +
               base + ".ext -out " + *certFile);
}

TestCertificates::~TestCertificates()
{
    if (!dir.empty())
        std::system(("rm -rf '" + dir + "'").c_str());
}

TestCertificates& RunCertificates(const std::function<std::string(const TestCertificates&)>& moreSettings)
{
    static TestCertificates certificates;
    static bool configured = false;
    // The settings are written once; moreSettings of a later call is then ignored.
    if (certificates.made && !configured) {
        const std::string ini = certificates.dir + "/vorn.ini";
        std::ofstream(ini) << "[VornThinClient]\nSslCaFile=" << certificates.ca << "\n"
                           << (moreSettings ? moreSettings(certificates) : std::string());
        setenv("VORN_INI", ini.c_str(), 1);
        configured = true;
    }
    return certificates;
}
