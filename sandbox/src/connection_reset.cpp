/*
 * Arms a zero-second linger on the socket, so the abort that follows closes it with a reset.
 */
#include "sandbox/src/connection_reset.h"

#include <QTcpSocket>
#include <sys/socket.h>

namespace sandbox {

void resetConnection(QTcpSocket* socket) {
    if (!socket) return;
    struct linger hard {1, 0};
    ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket->abort();
}

}  // namespace sandbox
