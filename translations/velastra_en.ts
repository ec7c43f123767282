<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>Velastra       @Korvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X轴时长：(/s)</source>
        <translation>Time axis length (s):</translation>
    </message>
    <message>
        <source>1800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左Y轴最大范围：</source>
        <translation>Left Y axis maximum:</translation>
    </message>
    <message>
        <source>400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左Y轴名称</source>
        <translation>Left Y axis name</translation>
    </message>
    <message>
        <source>产品HRR实时热释放(kW)</source>
        <translation>Product HRR (kW)</translation>
    </message>
    <message>
        <source>右Y轴最大范围：</source>
        <translation>Right Y axis maximum:</translation>
    </message>
    <message>
        <source>70</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右Y轴名称</source>
        <translation>Right Y axis name</translation>
    </message>
    <message>
        <source>THR总热释放(MJ)</source>
        <translation>THR (MJ)</translation>
    </message>
    <message>
        <source>曲线刷新频率( 秒/次)：</source>
        <translation>Curve refresh (seconds per row):</translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频快放倍率：</source>
        <translation>Video speed-up:</translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>开始制作</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止制作</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>视频文件路径：</source>
        <translation>Source video:</translation>
    </message>
    <message>
        <source>./test.mp4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>合成视频保存路径：</source>
        <translation>Output video:</translation>
    </message>
    <message>
        <source>./out.mp4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曲线数据路径：</source>
        <translation>Curve file:</translation>
    </message>
    <message>
        <source>./data.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powered by velstr.io</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开视频文件：%1
请用“打开”按钮选择一个可以读取的视频文件。</source>
        <translation>Cannot open the video file: %1
Use the “Open” button to choose a video file that can be read.</translation>
    </message>
    <message>
        <source>时间/s</source>
        <translation>Time/s</translation>
    </message>
    <message>
        <source>每行秒数必须是 1 到 %1 之间的整数，输入的“%2”未被采用，仍为 %3。</source>
        <translation>Seconds per row must be a whole number from 1 to %1; “%2” was not used, it stays %3.</translation>
    </message>
    <message>
        <source>加速倍数必须是不小于 1 的整数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The speed-up must be a whole number of at least 1; “%1” was not used, it stays %2.</translation>
    </message>
    <message>
        <source>没有一行含有两个数字</source>
        <translation>no row holds two numbers</translation>
    </message>
    <message>
        <source>数据用分号或制表符分隔，而不是逗号</source>
        <translation>the data are separated by semicolons or tabs, not commas</translation>
    </message>
    <message>
        <source>第一列像时间列一样按固定步长增加，却被读作 HRR</source>
        <translation>the first column rises by a constant step like a time column, yet it is read as HRR</translation>
    </message>
    <message>
        <source>曲线数据文件可能不是本程序读取的格式：
%1
%2
实验室软件导出的文件请先用 velastra-import 转换。</source>
        <translation>The curve file may not be in the format this program reads:
%1
%2
Convert exports from lab software with velastra-import first.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据文件(*.csv)</source>
        <translation>Data files (*.csv)</translation>
    </message>
    <message>
        <source>无法打开曲线数据文件：%1</source>
        <translation>Cannot open the curve file: %1</translation>
    </message>
    <message>
        <source>无法写入输出视频文件：%1
%2
录制已停止。</source>
        <translation>Cannot write the output video file: %1
%2
Recording has stopped.</translation>
    </message>
    <message>
        <source>输出文件不能是正在使用的视频源：%1
本次不会录制。</source>
        <translation>The output file cannot be the source video in use: %1
Nothing will be recorded this time.</translation>
    </message>
    <message>
        <source>输出视频文件没有完整写入：%1
录制了 %2 帧，文件中可读的只有 %3 帧。磁盘可能已满。</source>
        <translation>The output video file was not written completely: %1
%2 frames were recorded, only %3 can be read from the file. The disk may be full.</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频文件(*.mp4)</source>
        <translation>Video files (*.mp4)</translation>
    </message>
    <message>
        <source>输出文件不能是正在使用的视频源：%1
请选择另一个文件名。</source>
        <translation>The output file cannot be the source video in use: %1
Please choose another file name.</translation>
    </message>
    <message>
        <source>解码得到的帧不是 8 位彩色图像</source>
        <translation>a decoded frame is not an 8-bit colour picture</translation>
    </message>
    <message>
        <source>无法读取视频帧：%1
%2</source>
        <translation>Cannot read a video frame: %1
%2</translation>
    </message>
    <message>
        <source>无法打开视频文件：%1</source>
        <translation>Cannot open the video file: %1</translation>
    </message>
    <message>
        <source>输出视频 %1 已经结束，本次运行不会再录制到这个文件。
要录制另一个视频，请先用“合成视频保存路径”旁的“打开”按钮选择新的保存路径。</source>
        <translation>The output video %1 is finished; nothing more will be recorded into it in this run.
To record another video, first choose a new output path with the “Open” button beside “Output video”.</translation>
    </message>
    <message>
        <source>无法写入输出视频文件：%1
%2
本次不会录制。</source>
        <translation>Cannot write the output video file: %1
%2
Nothing will be recorded this time.</translation>
    </message>
    <message>
        <source>视频已播放完毕，输出视频已完成：
%1
其中有 %2 帧。</source>
        <translation>The video has played to its end; the output video is finished:
%1
It holds %2 frames.</translation>
    </message>
    <message>
        <source>文件夹不存在：%1</source>
        <translation>The folder does not exist: %1</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件。</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>没有写入权限。</source>
        <translation>There is no permission to write it.</translation>
    </message>
    <message>
        <source>文件名没有扩展名，无法确定视频格式；请使用 .mp4 或 .avi。</source>
        <translation>The file name has no extension, so the video format is unknown; use .mp4 or .avi.</translation>
    </message>
    <message>
        <source>视频库无法以 DIVX 编码写入“.%1”格式；请使用 .mp4 或 .avi。</source>
        <translation>The video library cannot write DIVX into the “.%1” format; use .mp4 or .avi.</translation>
    </message>
    <message>
        <source>时间轴长度必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The time axis length must be a number above 0; “%1” was not used, it stays %2.</translation>
    </message>
    <message>
        <source>左Y轴最大范围必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The left Y axis maximum must be a number above 0; “%1” was not used, it stays %2.</translation>
    </message>
    <message>
        <source>右Y轴最大范围必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The right Y axis maximum must be a number above 0; “%1” was not used, it stays %2.</translation>
    </message>
</context>
</TS>
