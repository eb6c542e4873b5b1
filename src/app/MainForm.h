#pragma once
// The main window: owns the run's database connection.

#include <QMainWindow>
#include <memory>

namespace kestrova {

class Database;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(std::unique_ptr<Database> db, QWidget* parent = nullptr);
    ~TMainForm() override;

    Database& database() { return *db_; }

private:
    std::unique_ptr<Database> db_;
};

}  // namespace kestrova
