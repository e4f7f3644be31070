#pragma once

class QTcpSocket;

namespace sandbox {

// Closes the connection with a TCP reset instead of an orderly close, so the client sees the
// connection fail as on a broken network (the fault switches, a media body cut short).
void resetConnection(QTcpSocket* socket);

}  // namespace sandbox
