// usbreset: sends the USB device reset request to one device file, e.g.
//   usbreset /dev/bus/usb/001/004
// The front end runs it when the board's serial adapter stops answering.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: usbreset device-filename\n");
        return 1;
    }
    const char *filename = argv[1];

    const int fd = open(filename, O_WRONLY);
    if (fd < 0) {
        std::perror("Error opening output file");
        return 1;
    }

    std::printf("Resetting USB device %s\n", filename);
    std::fflush(stdout);
    if (ioctl(fd, USBDEVFS_RESET, 0) < 0) {
        std::perror("Error in ioctl");
        close(fd);
        return 1;
    }
    std::printf("Reset successful\n");
    close(fd);
    return 0;
}
