/*
 * Answers each request, whatever its operation, with a new StandInReply parented to this manager.
 */
#include "StandInNetwork.h"

#include "StandInReply.h"

QNetworkReply* StandInNetwork::createRequest(Operation, const QNetworkRequest& request, QIODevice*)
{
    return new StandInReply(answer_, request, this);
}
