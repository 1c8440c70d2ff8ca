/*
 * Turns a decimal number or a service name, with surrounding white space ignored, into a port in
 * host byte order; 0 stands for anything that cannot be resolved.
 */
#include "vomos/ServicePort.h"

#include <arpa/inet.h>
#include <cctype>
#include <netdb.h>
#include <string>

uint16_t vosServbyname(const char* service, const char* protocol)
{
    if (!service)
        return 0;
    std::string name(service);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
    std::size_t start = 0;
    while (start < name.size() && std::isspace(static_cast<unsigned char>(name[start])))
        ++start;
    name = name.substr(start);
    if (name.empty())
        return 0;
    bool digits = true;
    for (char c : name)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits) {
        unsigned long value = 0;
        for (char c : name) {
            value = value * 10 + static_cast<unsigned long>(c - '0');
            // Testing after each digit keeps the value from overflowing however long the text is:
            // "65536" is refused when 6553 * 10 + 6 is reached.
            if (value > 65535)
                return 0;
        }
        return static_cast<uint16_t>(value);
    }
    servent entry {};
    servent* found = nullptr;
    char buffer[4096];
    if (getservbyname_r(name.c_str(), protocol, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return 0;
    // The services database gives the port in network byte order.
    return ntohs(static_cast<uint16_t>(found->s_port));
}
