#pragma once
// A table dataset: every row of TableName in the order of IndexFieldNames
// ("A;B"), editable, written back by primary key.
#include "db/Query.h"

namespace orlavo::db {

class Table : public Query {
public:
    explicit Table(Connection* connection = nullptr) : Query(connection) { dynamicText_ = true; }
    QString TableName;
    QString IndexFieldNames;

protected:
    QString SelectText() override;
};

} // namespace orlavo::db
