#pragma once
// Registers the client's print service with the print library: finished jobs print through the Java
// library to a printer or a file.
void RegisterPrintService();
