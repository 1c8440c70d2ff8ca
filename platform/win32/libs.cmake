# MD5 of the internal cipher's key comes from OpenSSL's libcrypto.
find_package(OpenSSL REQUIRED)
target_link_libraries(win32 PUBLIC OpenSSL::Crypto)
