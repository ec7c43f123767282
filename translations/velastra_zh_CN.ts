<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Import</name>
    <message>
        <source>Try &apos;velastra-import --help&apos;.</source>
        <translation>请试试 &apos;velastra-import --help&apos;。</translation>
    </message>
    <message>
        <source>Reads a lab export (SBI, cone calorimeter, room test, Excel) and writes the Velastra window&apos;s curve file: one &quot;HRR,THR&quot; row per --refresh seconds of data time from 0.</source>
        <translation>读取实验室导出的文件（SBI、锥形量热仪、房间试验、Excel），写出 Velastra 窗口的曲线文件：从数据时间 0 起，每 --refresh 秒一行 &quot;HRR,THR&quot;。</translation>
    </message>
    <message>
        <source>the window&apos;s curve file, - for standard output (default: ./data.csv)</source>
        <translation>窗口的曲线文件，- 表示标准输出（默认：./data.csv）</translation>
    </message>
    <message>
        <source>seconds of data time per written row, a whole number as the window&apos;s setting (default: 3)</source>
        <translation>每写一行的数据时间秒数，与窗口的设置一样为整数（默认：3）</translation>
    </message>
    <message>
        <source>seconds between the rows of a file without a time column (default: --refresh, so that the window&apos;s own file keeps its rows)</source>
        <translation>没有时间列的文件中行与行之间的秒数（默认：--refresh，这样窗口自己的文件逐行保留）</translation>
    </message>
    <message>
        <source>no report of what was read</source>
        <translation>不报告读到的内容</translation>
    </message>
    <message>
        <source>replace OUT if it exists</source>
        <translation>OUT 已存在时替换它</translation>
    </message>
    <message>
        <source>the lab export</source>
        <translation>实验室导出的文件</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 给了不止一次</translation>
    </message>
    <message>
        <source>no input file given</source>
        <translation>没有给出输入文件</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--refresh: &apos;%1&apos; is not a whole number of seconds of at least 1</source>
        <translation>--refresh：&apos;%1&apos; 不是至少为 1 的整秒数</translation>
    </message>
    <message>
        <source>--input-step: &apos;%1&apos; is not a number above 0</source>
        <translation>--input-step：&apos;%1&apos; 不是大于 0 的数</translation>
    </message>
    <message>
        <source>--out needs a file name</source>
        <translation>--out 需要一个文件名</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>无法写到标准输出</translation>
    </message>
    <message>
        <source>cannot read %1: no such file</source>
        <translation>无法读取 %1：没有这个文件</translation>
    </message>
    <message>
        <source>the input</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>cannot read the curve file %1: %2</source>
        <translation>无法读取曲线文件 %1：%2</translation>
    </message>
    <message>
        <source>wrote %1 rows, one per %2 s of data time from 0%3, to %4</source>
        <translation>已写出 %1 行，从数据时间 0 起每 %2 秒一行%3，写到 %4</translation>
    </message>
    <message>
        <source> (%1 samples before 0 left out)</source>
        <translation>（数据时间 0 之前的 %1 个样本未写入）</translation>
    </message>
    <message>
        <source>print the test&apos;s results (SBI, cone, room) on standard output; the curve file only with --out</source>
        <translation>在标准输出上打印试验结果（SBI、锥形量热仪、房间试验）；仅在给出 --out 时写曲线文件</translation>
    </message>
    <message>
        <source>the same as JSON</source>
        <translation>同上，JSON 格式</translation>
    </message>
    <message>
        <source>--results and --results-json exclude each other</source>
        <translation>--results 与 --results-json 不能同时使用</translation>
    </message>
    <message>
        <source>--out - and the results cannot both go to standard output</source>
        <translation>--out - 与试验结果不能同时输出到标准输出</translation>
    </message>
</context>
<context>
    <name>LabFile</name>
    <message>
        <source>tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>第 %1 列</translation>
    </message>
    <message>
        <source> [%1, converted to %2]</source>
        <translation> [%1，已换算为 %2]</translation>
    </message>
    <message>
        <source>, thousands grouped by spaces</source>
        <translation>，千位以空格分组</translation>
    </message>
    <message>
        <source>, thousands separator &quot;%1&quot;</source>
        <translation>，千位分隔符 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>curve file %1: %2, delimiter %3, decimal mark &quot;%4&quot;%5%6, %7 line(s) skipped before the numbers, %8</source>
        <translation>曲线文件 %1：%2，分隔符 %3，小数点 &quot;%4&quot;%5%6，数字前跳过 %7 行，%8</translation>
    </message>
    <message>
        <source> (as given)</source>
        <translation>（按所给）</translation>
    </message>
    <message>
        <source> (found from the file)</source>
        <translation>（由文件判断）</translation>
    </message>
    <message>
        <source>header row read</source>
        <translation>已读表头行</translation>
    </message>
    <message>
        <source>no header row</source>
        <translation>无表头行</translation>
    </message>
    <message>
        <source>  units row: %1</source>
        <translation>  单位行：%1</translation>
    </message>
    <message>
        <source>, dates or times of day, counted from the first row</source>
        <translation>，日期或时刻，从第一行起计</translation>
    </message>
    <message>
        <source>, clock times read as the time since the start</source>
        <translation>，时钟时间按自开始起的时间读取</translation>
    </message>
    <message>
        <source>  time: %1%2</source>
        <translation>  时间：%1%2</translation>
    </message>
    <message>
        <source>  time: no time column; rows taken %1 s apart</source>
        <translation>  时间：无时间列；各行按相隔 %1 秒计</translation>
    </message>
    <message>
        <source>  HRR: %1%2</source>
        <translation>  HRR：%1%2</translation>
    </message>
    <message>
        <source>, per exposed area</source>
        <translation>，按暴露面积</translation>
    </message>
    <message>
        <source>  THR: no THR column; computed from HRR over time (trapezoids, kW·s to MJ) [%1]</source>
        <translation>  THR：无 THR 列；由 HRR 对时间积分得出（梯形法，kW·s 换算为 MJ）[%1]</translation>
    </message>
    <message>
        <source>  THR: %1</source>
        <translation>  THR：%1</translation>
    </message>
    <message>
        <source>  %1 rows, time %2 to %3 s, step %4 s</source>
        <translation>  %1 行，时间 %2 至 %3 秒，步长 %4 秒</translation>
    </message>
    <message>
        <source>  largest HRR %1%2, largest THR %3%4</source>
        <translation>  HRR 最大 %1%2，THR 最大 %3%4</translation>
    </message>
    <message>
        <source>  warning: %1 cell(s) of the %2 column hold no number (a gap or a remark), bridged from the rows around them; the first at data time %3 s</source>
        <translation>  警告：%2 列有 %1 个单元格没有数字（空缺或备注），已由前后行补齐；第一个在数据时间 %3 秒</translation>
    </message>
    <message>
        <source>  warning: %1 row(s) among the data have no time that reads and are left out, the first in line %2</source>
        <translation>  警告：数据中有 %1 行的时间无法读取，已略去，第一行是第 %2 行</translation>
    </message>
    <message>
        <source>  warning: %1</source>
        <translation>  警告：%1</translation>
    </message>
    <message>
        <source>%1 column %2 does not exist: the rows have %3 fields</source>
        <translation>第 %2 列（%1）不存在：各行只有 %3 个字段</translation>
    </message>
    <message>
        <source>%1 column &apos;%2&apos; does not exist: the file has no header row; give a number</source>
        <translation>没有名为“%2”的%1列：文件没有表头行；请给出列号</translation>
    </message>
    <message>
        <source>%1 column &apos;%2&apos; does not exist; the columns are: %3</source>
        <translation>没有名为“%2”的%1列；各列为：%3</translation>
    </message>
    <message>
        <source>the same family as the HRR column</source>
        <translation>与 HRR 列同属一组</translation>
    </message>
    <message>
        <source>a specimen&apos;s column before a total&apos;s or a burner&apos;s</source>
        <translation>试样的列优先于总量或燃烧器的列</translation>
    </message>
    <message>
        <source>an exact name before one that only contains it</source>
        <translation>名称完全相同的优先于只包含该名称的</translation>
    </message>
    <message>
        <source>the curve itself before an average or a limited sum</source>
        <translation>曲线本身优先于平均值或限时累计值</translation>
    </message>
    <message>
        <source>corrected or measured before raw, ideal or by load cell</source>
        <translation>修正值或实测值优先于原始值、理想值或称重值</translation>
    </message>
    <message>
        <source>the first of equals</source>
        <translation>同等者取第一个</translation>
    </message>
    <message>
        <source>several columns could be %1: %2 is taken (%3); not taken: %4; %5 chooses another</source>
        <translation>多列可作为 %1：采用 %2（%3）；未采用：%4；可另选（%5）</translation>
    </message>
    <message>
        <source>no field is left for HRR: the rows have %1 field(s)</source>
        <translation>没有字段可作为 HRR：各行只有 %1 个字段</translation>
    </message>
    <message>
        <source>several columns could be the time: %1 is taken; not taken: %2; --time-col chooses another</source>
        <translation>多列可作为时间：采用 %1；未采用：%2；可在“时间列”中另选（--time-col）</translation>
    </message>
    <message>
        <source>the file holds %1 tests side by side; the one timed by %2 is read, not those timed by %3; --time-col and --hrr-col choose another</source>
        <translation>文件中并列有 %1 次试验；读取以 %2 计时的一次，未读取以 %3 计时的；可在“时间列”和“HRR 列”中另选（--time-col、--hrr-col）</translation>
    </message>
    <message>
        <source>no column&apos;s name says HRR; %1 is read as HRR, the only column in a unit of power; --hrr-col names another</source>
        <translation>没有列名表明是 HRR；%1 是唯一以功率为单位的列，按 HRR 读取；可在“HRR 列”中另选（--hrr-col）</translation>
    </message>
    <message>
        <source>no column&apos;s name says HRR; the columns are: %1; name the HRR column with --hrr-col (its header name or its number from 1)</source>
        <translation>没有列名表明是 HRR；各列为：%1；请在“HRR 列”中选出 HRR 列（--hrr-col：表头名称或从 1 起的列号）</translation>
    </message>
    <message>
        <source>THR is computed from the HRR column: %1 belong(s) to another part of the test; --thr-col takes one all the same</source>
        <translation>THR 由 HRR 列计算：%1 属于试验的其他部分；仍可在“THR 列”中选用（--thr-col）</translation>
    </message>
    <message>
        <source>no row of numbers found (%1)</source>
        <translation>未找到数字行（%1）</translation>
    </message>
    <message>
        <source>the time column goes backwards in line %1: %2 after %3</source>
        <translation>时间列在第 %1 行倒退：%3 之后是 %2</translation>
    </message>
    <message>
        <source>the THR column (column %1) holds no number; THR is computed from HRR</source>
        <translation>THR 列（第 %1 列）没有数字；THR 由 HRR 计算</translation>
    </message>
    <message>
        <source>field 1 rises by a constant step like a time column, yet it is read as HRR; name the time column with --time-col 1 if it is one</source>
        <translation>第 1 个字段像时间列一样按固定步长递增，却按 HRR 读取；如果它是时间列，请在“时间列”中选第 1 列（--time-col 1）</translation>
    </message>
    <message>
        <source>cannot open it</source>
        <translation>无法打开</translation>
    </message>
    <message>
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>UTF-8 with byte-order mark</source>
        <translation>UTF-8（带字节序标记）</translation>
    </message>
    <message>
        <source>a change per second</source>
        <translation>每秒的变化量</translation>
    </message>
    <message>
        <source>a value per mass</source>
        <translation>按质量计的值</translation>
    </message>
    <message>
        <source>a value per volume</source>
        <translation>按体积计的值</translation>
    </message>
    <message>
        <source>a temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>a fraction or concentration</source>
        <translation>比例或浓度</translation>
    </message>
    <message>
        <source>a flow</source>
        <translation>流量</translation>
    </message>
    <message>
        <source>no unit of power</source>
        <translation>不是功率单位</translation>
    </message>
    <message>
        <source>the whole fire before its convective or radiative part</source>
        <translation>整个火源优先于其对流或辐射部分</translation>
    </message>
    <message>
        <source>%1 cannot be read as HRR: %2 is %3, which cannot become kW or kW/m²; --hrr-col names another column</source>
        <translation>%1 不能作为 HRR 读取：%2 是%3，无法换算为 kW 或 kW/m²；请用 --hrr-col 指定另一列</translation>
    </message>
    <message>
        <source>%1 holds no number in any row and is left out</source>
        <translation>%1 在任何一行中都没有数字，已略去</translation>
    </message>
    <message>
        <source>the data go on after a blank line or a repeated header (%1 time(s), the first in line %2): the rows that follow, with the same columns, are read on</source>
        <translation>数据在空行或重复的表头之后继续（%1 次，第一次在第 %2 行）：其后各列相同的行继续读取</translation>
    </message>
    <message>
        <source>the numbers stop at the empty line in line %1 and go on in line %2; as the window reads this layout, only the rows before it are read (%3 row(s) after it are not)</source>
        <translation>数字在第 %1 行的空行处中断，并在第 %2 行继续；与窗口读取此格式的方式相同，只读取空行之前的行（其后的 %3 行未读取）</translation>
    </message>
    <message>
        <source>the data end in line %1, yet %2 row(s) of numbers follow from line %3 on (other columns, or no header of their own); they are not read</source>
        <translation>数据在第 %1 行结束，但从第 %3 行起还有 %2 行数字（列不同，或没有自己的表头）；这些行未读取</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>the largest %1 read, %2%3, lies above %4, out of all proportion for a fire test: the unit is probably wrong (the unit read: %5)</source>
        <translation>读到的最大 %1 为 %2%3，超过 %4，对火灾试验而言极不合理：单位可能有误（读到的单位：%5）</translation>
    </message>
    <message>
        <source>the rows from line %1 on start again at %2 s, after %3 s (another test joined on?); they are not read</source>
        <translation>从第 %1 行起的各行在 %3 秒之后又从 %2 秒开始（是否接上了另一次试验？）；这些行未读取</translation>
    </message>
    <message>
        <source>%1 cell(s) of the %2 column hold a value beyond any measurement (%3 in line %4, at data time %5 s: a logger&apos;s overrange mark?); bridged from the rows around them</source>
        <translation>%2 列有 %1 个单元格的值超出任何测量范围（第 %4 行的 %3，数据时间 %5 秒：记录仪的超量程标记？）；已由前后行补齐</translation>
    </message>
    <message>
        <source>the HRR column (column %1) holds no number%2</source>
        <translation>HRR 列（第 %1 列）没有数字%2</translation>
    </message>
    <message>
        <source> within any measurement (%1 in line %2)</source>
        <translation>处于测量范围内（第 %2 行为 %1）</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 MB, which no lab export&apos;s line is</source>
        <translation>第 %1 行超过 %2 MB，实验室导出文件的行不会这么长</translation>
    </message>
    <message>
        <source>%1 is read as HRR as asked, but %2 is %3, which cannot become kW or kW/m²: its values are drawn as they are</source>
        <translation>已按要求将 %1 作为 HRR 读取，但 %2 是%3，无法换算为 kW 或 kW/m²：其数值按原样绘制</translation>
    </message>
    <message>
        <source>%1 holds no number in any row, and no other column&apos;s name says HRR</source>
        <translation>%1 在任何一行中都没有数字，且没有其他列的名称表明是 HRR</translation>
    </message>
    <message>
        <source>its data time runs to %1 s, more than %2 rows at one row per %3 s; is the time column in seconds?</source>
        <translation>它的数据时间到 %1 秒，按每 %3 秒一行超过 %2 行；时间列是以秒为单位吗？</translation>
    </message>
    <message>
        <source>every sample lies before data time 0 (its time runs from %1 to %2 s), so no row would be written; is the time column counted from the start of the test?</source>
        <translation>所有样本都在数据时间 0 之前（时间从 %1 秒到 %2 秒），不会写出任何一行；时间列是从试验开始计的吗？</translation>
    </message>
    <message>
        <source>  SPR: %1</source>
        <translation>  SPR：%1</translation>
    </message>
    <message>
        <source>the SPR column (column %1) holds no number; it is left out</source>
        <translation>SPR 列（第 %1 列）没有数值，不予读取</translation>
    </message>
</context>
<context>
    <name>Media</name>
    <message>
        <source>not a video that can be read</source>
        <translation>不是能读取的视频</translation>
    </message>
    <message>
        <source>no video stream that can be decoded</source>
        <translation>没有能解码的视频流</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>its video cannot be decoded</source>
        <translation>它的视频无法解码</translation>
    </message>
    <message>
        <source>cannot write %1: this FFmpeg has no %2 encoder</source>
        <translation>无法写入 %1：此 FFmpeg 没有 %2 编码器</translation>
    </message>
    <message>
        <source>cannot set up the container</source>
        <translation>无法建立容器</translation>
    </message>
    <message>
        <source>cannot open the %1 encoder</source>
        <translation>无法打开 %1 编码器</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>无法打开 %1</translation>
    </message>
    <message>
        <source>cannot write the header of %1</source>
        <translation>无法写入 %1 的文件头</translation>
    </message>
    <message>
        <source>a picture of the wrong size or kind</source>
        <translation>画面的大小或类型不对</translation>
    </message>
    <message>
        <source>the output is not open</source>
        <translation>输出没有打开</translation>
    </message>
    <message>
        <source>the encoder refused a frame</source>
        <translation>编码器拒绝了一帧</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>the encoder failed</source>
        <translation>编码器出错</translation>
    </message>
    <message>
        <source>cannot finish %1</source>
        <translation>无法完成 %1</translation>
    </message>
    <message>
        <source>a frame of the wrong size</source>
        <translation>帧的尺寸不对</translation>
    </message>
</context>
<context>
    <name>Onset</name>
    <message>
        <source>HRR does not rise above its noise floor</source>
        <translation>HRR 没有超出起始噪声的上升</translation>
    </message>
    <message>
        <source>the SBI&apos;s main burner at t0 = %1 s, its auxiliary burner %2 s before</source>
        <translation>SBI 主燃烧器在 t0 = %1 s 点火，辅助燃烧器早 %2 s</translation>
    </message>
    <message>
        <source>the file states ignition at %1 s</source>
        <translation>文件记载的点火时间为 %1 s</translation>
    </message>
    <message>
        <source>HRR rises at %1 s</source>
        <translation>HRR 在 %1 s 开始上升</translation>
    </message>
    <message>
        <source>flames appear at %1 and %2 (confidence %3); %4</source>
        <translation>火焰出现于 %1 和 %2（置信度 %3）；%4</translation>
    </message>
    <message>
        <source>flames appear at %1 (confidence %2); %3</source>
        <translation>火焰出现于 %1（置信度 %2）；%3</translation>
    </message>
    <message>
        <source>no flames appear in the video</source>
        <translation>视频中没有出现火焰</translation>
    </message>
    <message>
        <source>an SBI shows flames twice, %1 s apart (the auxiliary burner, then the main burner at t0), and no two onsets in the video are; its first flames are not t0</source>
        <translation>SBI 有两次火焰，相隔 %1 s（先是辅助燃烧器，再是 t0 时的主燃烧器），视频中找到的火焰没有这样的一对；第一次火焰不是 t0</translation>
    </message>
    <message>
        <source>the flames found are not sure enough (confidence %1, %2 needed)</source>
        <translation>找到的火焰不够可靠（置信度 %1，需要 %2）</translation>
    </message>
    <message>
        <source>%1 (frame %2, confidence %3)</source>
        <translation>%1（第 %2 帧，置信度 %3）</translation>
    </message>
    <message>
        <source>--sync auto: %1; give --sync D=V instead</source>
        <translation>--sync auto：%1；请改用 --sync D=V</translation>
    </message>
    <message>
        <source>no onset in the curve file %1: %2</source>
        <translation>曲线文件 %1 中没有起始点：%2</translation>
    </message>
    <message>
        <source>stopped by %1 while looking for flames; nothing written</source>
        <translation>查找火焰时被 %1 停止；没有写入任何文件</translation>
    </message>
    <message>
        <source>--sync auto: looked for flames in %1 frames in %2 s</source>
        <translation>--sync auto：在 %1 帧中查找火焰，用时 %2 s</translation>
    </message>
    <message>
        <source> (flames found at %1; the data&apos;s onset: %2)</source>
        <translation>（找到的火焰：%1；数据的起始点：%2）</translation>
    </message>
    <message>
        <source>--sync auto: %1</source>
        <translation>--sync auto：%1</translation>
    </message>
    <message>
        <source>flames burn from the video&apos;s first second on: it starts after their onset</source>
        <translation>火焰从视频的第一秒起就在燃烧：视频开始于起火之后</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>cannot write the output %1: %2</source>
        <translation>无法写入输出 %1：%2</translation>
    </message>
    <message>
        <source>the output %1 is %2, which would be destroyed</source>
        <translation>输出 %1 是%2，会被毁掉</translation>
    </message>
    <message>
        <source>it is a symbolic link to nothing that exists</source>
        <translation>它是指向不存在之处的符号链接</translation>
    </message>
    <message>
        <source>no folder %1</source>
        <translation>没有文件夹 %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>它是文件夹</translation>
    </message>
    <message>
        <source>the output %1 is a device or FIFO; --overwrite writes into it</source>
        <translation>输出 %1 是设备或 FIFO；--overwrite 会写入其中</translation>
    </message>
    <message>
        <source>it is neither a file, a device nor a FIFO</source>
        <translation>它既不是文件，也不是设备或 FIFO</translation>
    </message>
    <message>
        <source>the output %1 exists; --overwrite replaces it</source>
        <translation>输出 %1 已存在；--overwrite 会替换它</translation>
    </message>
    <message>
        <source>it is not open</source>
        <translation>它没有打开</translation>
    </message>
    <message>
        <source>it is no longer a device or FIFO</source>
        <translation>它已不再是设备或 FIFO</translation>
    </message>
    <message>
        <source>no program opened the FIFO to read it</source>
        <translation>没有程序打开这个 FIFO 来读取</translation>
    </message>
    <message>
        <source>cannot write the output %1: it was made by someone else meanwhile and is left as it is; the finished file is kept as %2</source>
        <translation>无法写入输出 %1：它在此期间被别人创建，保持原样；完成的文件保存为 %2</translation>
    </message>
    <message>
        <source>it was made by someone else meanwhile, and no other name is free</source>
        <translation>它在此期间被别人创建，而且没有别的空闲名称</translation>
    </message>
    <message>
        <source>the output %1 is a device or pipe; --overwrite writes into it</source>
        <translation>输出 %1 是设备或管道；--overwrite 会写入其中</translation>
    </message>
    <message>
        <source>out of file descriptors</source>
        <translation>文件描述符已用完</translation>
    </message>
</context>
<context>
    <name>Render</name>
    <message>
        <source>the source video %1 has no usable time stamps; its frames are timed by their index at %2 fps</source>
        <translation>源视频 %1 没有可用的时间戳；按帧序号以 %2 fps 计时</translation>
    </message>
    <message>
        <source>the source video %1 gives no sane frame rate; 25 fps is assumed where one is needed</source>
        <translation>源视频 %1 的帧率不合理；需要帧率时按 25 fps 计</translation>
    </message>
    <message>
        <source>speed-up %1x (%2 fps source, %3 fps output, a frame every %4 s of video); video time %5 to %6 s shows data time %7 to %8 s</source>
        <translation>加速 %1 倍（源视频 %2 fps，输出 %3 fps，每 %4 秒视频取一帧）；视频时间 %5 到 %6 秒显示数据时间 %7 到 %8 秒</translation>
    </message>
    <message>
        <source>no row of the curve file falls in the rendered part: its first row is at data time %1 s, the video shows data time %2 to %3 s; check --sync</source>
        <translation>曲线文件没有一行落在制作的部分里：它的第一行在数据时间 %1 秒，视频显示数据时间 %2 到 %3 秒；请检查 --sync</translation>
    </message>
    <message>
        <source>the data end at data time %1 s: the curves stop from video time %2 s on</source>
        <translation>数据在数据时间 %1 秒结束：从视频时间 %2 秒起曲线不再增长</translation>
    </message>
    <message>
        <source>%1 s of data after data time %2 s are not shown: the rendered video ends there</source>
        <translation>数据时间 %2 秒之后的 %1 秒数据没有显示：制作的视频在那里结束</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>Try &apos;velastra-render --help&apos;.</source>
        <translation>请试试 &apos;velastra-render --help&apos;。</translation>
    </message>
    <message>
        <source>%1%  %2 frames/s  %3 left</source>
        <translation>%1%  每秒 %2 帧  还需 %3</translation>
    </message>
    <message>
        <source>read %1 source frames and rendered %2 frames in %3 s; none of them was written to %4</source>
        <translation>读取了 %1 帧源视频，制作了 %2 帧，用时 %3 秒；没有一帧写入 %4</translation>
    </message>
    <message>
        <source>read %1 source frames, wrote %2 frames to %3 in %4 s</source>
        <translation>读取了 %1 帧源视频，写了 %2 帧到 %3，用时 %4 秒</translation>
    </message>
    <message>
        <source>cannot open the source video %1: %2</source>
        <translation>无法打开源视频 %1：%2</translation>
    </message>
    <message>
        <source>cannot open the source video %1: no such file</source>
        <translation>无法打开源视频 %1：没有这个文件</translation>
    </message>
    <message>
        <source>cannot open the source video %1: it is a folder</source>
        <translation>无法打开源视频 %1：它是文件夹</translation>
    </message>
    <message>
        <source>cannot read the curve file %1: no such file</source>
        <translation>无法读取曲线文件 %1：没有这个文件</translation>
    </message>
    <message>
        <source>cannot read the curve file %1: it is a folder</source>
        <translation>无法读取曲线文件 %1：它是文件夹</translation>
    </message>
    <message>
        <source>the source video</source>
        <translation>源视频</translation>
    </message>
    <message>
        <source>the curve file</source>
        <translation>曲线文件</translation>
    </message>
    <message>
        <source>the job file</source>
        <translation>任务文件</translation>
    </message>
    <message>
        <source>cannot open the source video %1: not a video that can be read</source>
        <translation>无法打开源视频 %1：不是能读取的视频</translation>
    </message>
    <message>
        <source>--crf 0 writes lossless H.264 in the High 4:4:4 Predictive profile, which web browsers and many players do not play; --crf 1 and above write the High profile, which plays everywhere</source>
        <translation>--crf 0 写出 High 4:4:4 Predictive 档次的无损 H.264，网页浏览器和许多播放器不能播放；--crf 1 及以上写出 High 档次，到处都能播放</translation>
    </message>
    <message>
        <source>cannot read the curve file %1: %2</source>
        <translation>无法读取曲线文件 %1：%2</translation>
    </message>
    <message>
        <source>  drawn at their own data times: data time %1 s is video time %2 s, x = data time - %3 s</source>
        <translation>  按各自的数据时间绘制：数据时间 %1 秒为视频时间 %2 秒，x = 数据时间 - %3 秒</translation>
    </message>
    <message>
        <source>  drawn as %1 rows, one per %2 s of data time from 0%3%4</source>
        <translation>  绘制为 %1 行，从数据时间 0 起每 %2 秒一行%3%4</translation>
    </message>
    <message>
        <source>, each row of the file as the window reads it</source>
        <translation>，文件的每一行都按窗口的读法</translation>
    </message>
    <message>
        <source> (%1 samples before 0 left out)</source>
        <translation>（数据时间 0 之前的 %1 个样本未绘制）</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>文件无法打开</translation>
    </message>
    <message>
        <source>the source video %1 is damaged: %2 frames could not be decoded, from video time %3 to %4 s, and are left out</source>
        <translation>源视频 %1 已损坏：从视频时间 %3 秒到 %4 秒有 %2 帧无法解码，已略过</translation>
    </message>
    <message>
        <source>a decoded frame is not 8-bit colour</source>
        <translation>解码出的帧不是 8 位色彩</translation>
    </message>
    <message>
        <source>the source video %1 is damaged: %2 frames could not be decoded, from frame %3 to %4, and are left out as the window leaves them out</source>
        <translation>源视频 %1 已损坏：从第 %3 帧到第 %4 帧有 %2 帧无法解码，像窗口一样略过</translation>
    </message>
    <message>
        <source>the finished file does not hold the %1 frames written (is the disk full?)</source>
        <translation>完成的文件没有包含写入的 %1 帧（磁盘满了吗？）</translation>
    </message>
    <message>
        <source>cannot write the output %1: %2</source>
        <translation>无法写入输出 %1：%2</translation>
    </message>
    <message>
        <source>cannot read the source video %1: %2</source>
        <translation>无法读取源视频 %1：%2</translation>
    </message>
    <message>
        <source>stopped by %1 before the first output frame; nothing written</source>
        <translation>在第一帧输出之前被 %1 停止；什么也没有写</translation>
    </message>
    <message>
        <source>nothing to record: --start %1 s lies after the last frame of the source video %2%3</source>
        <translation>没有可录制的内容：--start %1 秒在源视频 %2 的最后一帧之后%3</translation>
    </message>
    <message>
        <source>, which is %1 s long</source>
        <translation>，它长 %1 秒</translation>
    </message>
    <message>
        <source>nothing to record: the source video %1 has %2 frames, fewer than --speed %3</source>
        <translation>没有可录制的内容：源视频 %1 只有 %2 帧，少于 --speed %3</translation>
    </message>
    <message>
        <source>stopped by %1 before the output was written: %2</source>
        <translation>在输出写好之前被 %1 停止：%2</translation>
    </message>
    <message>
        <source>stopped by %1: the output was finished early, with the %2 frames rendered so far (%3 s of video), and is at %4</source>
        <translation>被 %1 停止：输出已提前完成，含到目前为止制作的 %2 帧（%3 秒视频），位于 %4</translation>
    </message>
    <message>
        <source>warning: the source video %1 ended after %2 of the %3 frames it announces; the other %4 are missing and not rendered: it may be truncated</source>
        <translation>警告：源视频 %1 在其声明的 %3 帧中的第 %2 帧后结束；其余 %4 帧缺失，没有制作：它可能被截断了</translation>
    </message>
    <message>
        <source>a decoded frame cannot be converted to colour</source>
        <translation>解码出的帧无法转换为彩色</translation>
    </message>
    <message>
        <source>fitted</source>
        <translation>按数据拟合</translation>
    </message>
    <message>
        <source>given</source>
        <translation>给定</translation>
    </message>
    <message>
        <source>the window&apos;s</source>
        <translation>窗口的</translation>
    </message>
    <message>
        <source>axes: time 0 to %1 s (%2), HRR 0 to %3 (%4), THR 0 to %5 (%6)</source>
        <translation>坐标轴：时间 0 到 %1 秒（%2），HRR 0 到 %3（%4），THR 0 到 %5（%6）</translation>
    </message>
    <message>
        <source>fitted to the span rendered</source>
        <translation>按制作的时间段拟合</translation>
    </message>
    <message>
        <source>seconds the last frame is held with the test&apos;s results, 0 for none (default: 5)</source>
        <translation>最后一帧连同试验结果停留的秒数，0 表示不加（默认：5）</translation>
    </message>
    <message>
        <source>--card: &apos;%1&apos; is not a number of seconds from 0 to 600</source>
        <translation>--card：“%1”不是 0 到 600 之间的秒数</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>无法写入该文件</translation>
    </message>
    <message>
        <source>looking for flames: %1%</source>
        <translation>正在查找火焰：%1%</translation>
    </message>
</context>
<context>
    <name>RenderOptions</name>
    <message>
        <source>%1 column: a number from 1, or part of its header name (default: found from the header)</source>
        <translation>%1列：从 1 起的列号，或其表头名称的一部分（默认：按表头找出）</translation>
    </message>
    <message>
        <source> of a lab export</source>
        <translation>（实验室导出的文件）</translation>
    </message>
    <message>
        <source>field delimiter%1: &quot;,&quot;, &quot;;&quot;, &quot;|&quot; or tab (default: found from the file)</source>
        <translation>字段分隔符%1：&quot;,&quot;、&quot;;&quot;、&quot;|&quot; 或制表符（默认：从文件中找出）</translation>
    </message>
    <message>
        <source>decimal mark%1: &quot;.&quot; or &quot;,&quot; (default: found from the numbers)</source>
        <translation>小数点%1：&quot;.&quot; 或 &quot;,&quot;（默认：从数字中找出）</translation>
    </message>
    <message>
        <source>--delimiter: &apos;%1&apos; is none of &quot;,&quot;, &quot;;&quot;, &quot;|&quot; and tab</source>
        <translation>--delimiter：&apos;%1&apos; 不是 &quot;,&quot;、&quot;;&quot;、&quot;|&quot; 或制表符</translation>
    </message>
    <message>
        <source>--decimal: &apos;%1&apos; is neither &quot;.&quot; nor &quot;,&quot;, or it is the delimiter</source>
        <translation>--decimal：&apos;%1&apos; 既不是 &quot;.&quot; 也不是 &quot;,&quot;，或者它就是分隔符</translation>
    </message>
    <message>
        <source>cannot write %1: the output&apos;s extension must be .mp4, .mkv or .mov</source>
        <translation>无法写入 %1：输出的扩展名必须是 .mp4、.mkv 或 .mov</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>not a velastra-render job: no &quot;%1&quot; version number</source>
        <translation>不是 velastra-render 任务：没有 &quot;%1&quot; 版本号</translation>
    </message>
    <message>
        <source>%1: %2 is not a version</source>
        <translation>%1：%2 不是版本号</translation>
    </message>
    <message>
        <source>%1: version %2 is newer than this program reads (%3)</source>
        <translation>%1：版本 %2 比本程序能读的（%3）新</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot; ignored</source>
        <translation>未知的键 &quot;%1&quot;，已忽略</translation>
    </message>
    <message>
        <source>%1: expected an object, not %2</source>
        <translation>%1：应为对象，而不是 %2</translation>
    </message>
    <message>
        <source>%1: expected %2, not %3</source>
        <translation>%1：应为 %2，而不是 %3</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1：无法读取（%2）</translation>
    </message>
    <message>
        <source>%1: not JSON (%2 at byte %3)</source>
        <translation>%1：不是 JSON（%3 字节处 %2）</translation>
    </message>
    <message>
        <source>%1: not a velastra-render job: no JSON object</source>
        <translation>%1：不是 velastra-render 任务：没有 JSON 对象</translation>
    </message>
    <message>
        <source>%1: cannot be written (%2)</source>
        <translation>%1：无法写入（%2）</translation>
    </message>
    <message>
        <source>%1 (default: %2)</source>
        <translation>%1（默认：%2）</translation>
    </message>
    <message>
        <source>%1 (default: %2; %3 with --as-window)</source>
        <translation>%1（默认：%2；使用 --as-window 时为 %3）</translation>
    </message>
    <message>
        <source>source video of the test</source>
        <translation>试验的源视频</translation>
    </message>
    <message>
        <source>curve file: the window&apos;s HRR,THR rows or a lab export</source>
        <translation>曲线文件：窗口的 HRR,THR 行或实验室导出的文件</translation>
    </message>
    <message>
        <source>output video</source>
        <translation>输出视频</translation>
    </message>
    <message>
        <source>length of the time axis, s</source>
        <translation>时间轴的长度，秒</translation>
    </message>
    <message>
        <source>the span rendered</source>
        <translation>制作的时间段</translation>
    </message>
    <message>
        <source>upper end of the HRR axis, or auto (fitted to the data)</source>
        <translation>HRR 轴的上限，或 auto（按数据拟合）</translation>
    </message>
    <message>
        <source>name of the HRR axis</source>
        <translation>HRR 轴的名称</translation>
    </message>
    <message>
        <source>upper end of the THR axis, or auto (fitted to the data)</source>
        <translation>THR 轴的上限，或 auto（按数据拟合）</translation>
    </message>
    <message>
        <source>name of the THR axis</source>
        <translation>THR 轴的名称</translation>
    </message>
    <message>
        <source>seconds of test time per curve row (a file without a time column)</source>
        <translation>每条曲线行的试验时间秒数（没有时间列的文件）</translation>
    </message>
    <message>
        <source>speed-up: the output runs n times faster than real time, at any source frame rate (with --as-window: every n-th source frame is recorded)</source>
        <translation>加速：输出比实际时间快 n 倍，源视频帧率不限（使用 --as-window 时：每 n 帧源视频录一帧）</translation>
    </message>
    <message>
        <source>data time at x = 0, e.g. 300 for an SBI&apos;s t0 (default: 0)</source>
        <translation>x = 0 处的数据时间，例如 SBI 的 t0 为 300（默认：0）</translation>
    </message>
    <message>
        <source>first video time rendered (default: the beginning)</source>
        <translation>制作的第一个视频时间（默认：开头）</translation>
    </message>
    <message>
        <source>video time where rendering stops (default: the end)</source>
        <translation>停止制作的视频时间（默认：结尾）</translation>
    </message>
    <message>
        <source>frame rate of the output video (default: 25)</source>
        <translation>输出视频的帧率（默认：25）</translation>
    </message>
    <message>
        <source>the window&apos;s own video: its curve delay and row timing, and the picture unscaled</source>
        <translation>窗口自己的视频：它的曲线延迟和行计时，画面不缩放</translation>
    </message>
    <message>
        <source>mpeg4 (MPEG-4 Visual, the window&apos;s format) or h264 (plays in browsers) (default: mpeg4)</source>
        <translation>mpeg4（MPEG-4 Visual，窗口的格式）或 h264（可在浏览器中播放）（默认：mpeg4）</translation>
    </message>
    <message>
        <source>quality of h264, 0 (lossless, in the High 4:4:4 Predictive profile, which web browsers do not play) to 51 (default: 20)</source>
        <translation>h264 的质量，从 0（无损，High 4:4:4 Predictive 档次，网页浏览器不能播放）到 51（默认：20）</translation>
    </message>
    <message>
        <source>draw each curve and readout over a thin dark outline, readable over flames</source>
        <translation>每条曲线和读数下面画一圈细的深色轮廓，在火焰上也看得清</translation>
    </message>
    <message>
        <source>render the job saved in this JSON file; the other options given override the job&apos;s</source>
        <translation>制作此 JSON 文件中保存的任务；给出的其他选项覆盖任务中的</translation>
    </message>
    <message>
        <source>for a parent process: a JSON line on stdout every n output frames (and for each report, warning and the end)</source>
        <translation>供父进程使用：每 n 帧输出在 stdout 上写一行 JSON（每条报告、警告和结束时也写）</translation>
    </message>
    <message>
        <source>no progress and no summary on stderr</source>
        <translation>stderr 上不显示进度和摘要</translation>
    </message>
    <message>
        <source>Makes the Velastra window&apos;s composed video without a display and as fast as the machine allows: the test&apos;s video with the HRR and THR curves grown over it on the test&apos;s own clock (or, with --as-window, on the window&apos;s).</source>
        <translation>无需显示器、以机器允许的最快速度制作 Velastra 窗口合成的视频：试验视频，上面按试验自己的时钟（或使用 --as-window 时按窗口的时钟）增长 HRR 和 THR 曲线。</translation>
    </message>
    <message>
        <source>--progress: &apos;%1&apos; is not a whole number of frames of at least 1</source>
        <translation>--progress：&apos;%1&apos; 不是至少为 1 的整帧数</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 需要一个文件名</translation>
    </message>
    <message>
        <source>--x-range: &apos;%1&apos; is not a number above 0</source>
        <translation>--x-range：&apos;%1&apos; 不是大于 0 的数</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is neither auto nor a number above 0</source>
        <translation>%1：&apos;%2&apos; 既不是 auto 也不是大于 0 的数</translation>
    </message>
    <message>
        <source>--refresh: &apos;%1&apos; is not a number of seconds above 0 and up to %2</source>
        <translation>--refresh：&apos;%1&apos; 不是大于 0 且不超过 %2 的秒数</translation>
    </message>
    <message>
        <source>--speed: &apos;%1&apos; is not a whole number of at least 1</source>
        <translation>--speed：&apos;%1&apos; 不是至少为 1 的整数</translation>
    </message>
    <message>
        <source>--%1 does not go with --as-window, which keeps the window&apos;s timing</source>
        <translation>--%1 不能与 --as-window 同用，后者保持窗口的计时</translation>
    </message>
    <message>
        <source>--sync: &apos;%1&apos; is not D=V, data time D in seconds and video time V in seconds or mm:ss.s</source>
        <translation>--sync：&apos;%1&apos; 不是 D=V，即以秒计的数据时间 D 和以秒或 mm:ss.s 计的视频时间 V</translation>
    </message>
    <message>
        <source>--x-origin: &apos;%1&apos; is not a number of seconds</source>
        <translation>--x-origin：&apos;%1&apos; 不是秒数</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not a video time (seconds or mm:ss.s)</source>
        <translation>--%1：&apos;%2&apos; 不是视频时间（秒或 mm:ss.s）</translation>
    </message>
    <message>
        <source>--end must come after --start</source>
        <translation>--end 必须在 --start 之后</translation>
    </message>
    <message>
        <source>--fps: &apos;%1&apos; is not a frame rate from 1 to 240</source>
        <translation>--fps：&apos;%1&apos; 不是 1 到 240 之间的帧率</translation>
    </message>
    <message>
        <source>--codec: &apos;%1&apos; is neither mpeg4 nor h264</source>
        <translation>--codec：&apos;%1&apos; 既不是 mpeg4 也不是 h264</translation>
    </message>
    <message>
        <source>--crf: &apos;%1&apos; is not a whole number from 0 to 51</source>
        <translation>--crf：&apos;%1&apos; 不是 0 到 51 之间的整数</translation>
    </message>
    <message>
        <source>--crf goes with --codec h264</source>
        <translation>--crf 要与 --codec h264 同用</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 给了不止一次</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true 或 false</translation>
    </message>
    <message>
        <source>a number or a text</source>
        <translation>数或文字</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>replace the output video or figure if it exists</source>
        <translation>输出视频或报告图已存在时替换它</translation>
    </message>
    <message>
        <source>data time D (seconds) is video time V (seconds or mm:ss.s), or auto: where flames appear in the video and HRR rises (default: 0=0)</source>
        <translation>数据时间 D（秒）对应视频时间 V（秒或 mm:ss.s），或 auto：视频中出现火焰、HRR 开始上升之处（默认：0=0）</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Test results: %1</source>
        <translation>试验结果：%1</translation>
    </message>
    <message>
        <source>from the curves</source>
        <translation>由曲线计算</translation>
    </message>
    <message>
        <source>the file states</source>
        <translation>文件所列</translation>
    </message>
    <message>
        <source>Computed by Velastra from the curves as read; not a classification.</source>
        <translation>由 Velastra 根据所读曲线计算；并非正式分级。</translation>
    </message>
    <message>
        <source>the test whose results are computed: sbi, cone, room or none (default: guessed from the file)</source>
        <translation>计算结果所依据的试验：sbi、cone、room 或 none（默认：由文件推断）</translation>
    </message>
    <message>
        <source>SBI: data time of the switch to the specimen burner (default: the file&apos;s, else 300)</source>
        <translation>SBI：切换到试样燃烧器的数据时间（默认：文件所列，否则为 300）</translation>
    </message>
    <message>
        <source>cone: the exposed area, for HRR in kW (default: the file&apos;s, else 0.0088)</source>
        <translation>锥形量热仪：受辐照面积，用于以 kW 计的 HRR（默认：文件所列，否则为 0.0088）</translation>
    </message>
    <message>
        <source>cone: data time of ignition (default: the file&apos;s)</source>
        <translation>锥形量热仪：点燃的数据时间（默认：文件所列）</translation>
    </message>
    <message>
        <source>room: the burner&apos;s programme taken off for the specimen&apos;s share: iso9705, nfpa286 or none (default: none)</source>
        <translation>房间试验：为求试样部分而扣除的燃烧器程序：iso9705、nfpa286 或 none（默认：none）</translation>
    </message>
    <message>
        <source>room: data time the burner&apos;s programme starts (default: 0)</source>
        <translation>房间试验：燃烧器程序开始的数据时间（默认：0）</translation>
    </message>
    <message>
        <source>--test: &apos;%1&apos; is none of sbi, cone, room, none</source>
        <translation>--test：“%1”不是 sbi、cone、room、none 之一</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not a number above 0</source>
        <translation>--%1：“%2”不是大于 0 的数</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not a number of at least 0</source>
        <translation>--%1：“%2”不是不小于 0 的数</translation>
    </message>
    <message>
        <source>--burner: &apos;%1&apos; is none of iso9705, nfpa286, none</source>
        <translation>--burner：“%1”不是 iso9705、nfpa286、none 之一</translation>
    </message>
    <message>
        <source>--burner-start: &apos;%1&apos; is not a number</source>
        <translation>--burner-start：“%1”不是数</translation>
    </message>
    <message>
        <source>SBI (EN 13823)</source>
        <translation>SBI（EN 13823）</translation>
    </message>
    <message>
        <source>cone calorimeter (ISO 5660-1)</source>
        <translation>锥形量热仪（ISO 5660-1）</translation>
    </message>
    <message>
        <source>room corner (ISO 9705)</source>
        <translation>房间角落试验（ISO 9705）</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>test: %1 (%2)</source>
        <translation>试验：%1（%2）</translation>
    </message>
    <message>
        <source>  no results: --test sbi, cone or room chooses a test</source>
        <translation>  无结果：用 --test sbi、cone 或 room 选择试验</translation>
    </message>
    <message>
        <source>  (the file states %1: they differ)</source>
        <translation>  （文件所列为 %1：两者不符）</translation>
    </message>
    <message>
        <source>  (the file states %1)</source>
        <translation>  （文件所列为 %1）</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>%1: ours is %2 %3, the file states %4</source>
        <translation>%1：本软件计算为 %2 %3，文件所列为 %4</translation>
    </message>
    <message>
        <source>t0 = %1 s, as given</source>
        <translation>t0 = %1 s（按给定）</translation>
    </message>
    <message>
        <source>t0 = %1 s, as the file states</source>
        <translation>t0 = %1 s（按文件所列）</translation>
    </message>
    <message>
        <source>t0 = %1 s, the switch to the specimen burner</source>
        <translation>t0 = %1 s，切换到试样燃烧器的时刻</translation>
    </message>
    <message>
        <source>HRR is the specimen&apos;s, the burner&apos;s output already taken off as SBI exports give it</source>
        <translation>HRR 为试样的热释放速率，燃烧器的输出已按 SBI 导出文件的惯例扣除</translation>
    </message>
    <message>
        <source>the file is sampled more often than every 3 s: its samples are taken on the 3 s grid from t0</source>
        <translation>文件的采样间隔短于 3 s：按从 t0 起的 3 s 网格取样</translation>
    </message>
    <message>
        <source>the samples do not lie on the 3 s grid from t0: they are interpolated onto it</source>
        <translation>采样点不在从 t0 起的 3 s 网格上：已插值到网格上</translation>
    </message>
    <message>
        <source>the data end at %1 s, before %2 s, which it needs</source>
        <translation>数据止于 %1 s，早于所需的 %2 s</translation>
    </message>
    <message>
        <source>the data run to %1 s, far beyond an SBI&apos;s</source>
        <translation>数据延续到 %1 s，远超 SBI 试验的时长</translation>
    </message>
    <message>
        <source>the data start after t0 (%1 s)</source>
        <translation>数据始于 t0（%1 s）之后</translation>
    </message>
    <message>
        <source>the file has no SPR column</source>
        <translation>文件中没有 SPR 列</translation>
    </message>
    <message>
        <source>the figures are not all known</source>
        <translation>各项数值尚不齐全</translation>
    </message>
    <message>
        <source>above class D&apos;s limits: E or F, which the SBI figures do not decide</source>
        <translation>超出 D 级限值：E 或 F 级，SBI 数据不能判定</translation>
    </message>
    <message>
        <source>HRR per area: HRR / %1 m²%2</source>
        <translation>单位面积 HRR：HRR / %1 m²%2</translation>
    </message>
    <message>
        <source>ignition at %1 s%2</source>
        <translation>点燃时间 %1 s%2</translation>
    </message>
    <message>
        <source>peak HRR</source>
        <translation>HRR 峰值</translation>
    </message>
    <message>
        <source>THR from ignition</source>
        <translation>点燃后 THR</translation>
    </message>
    <message>
        <source>HRR 180 s</source>
        <translation>180 s 平均 HRR</translation>
    </message>
    <message>
        <source>HRR 300 s</source>
        <translation>300 s 平均 HRR</translation>
    </message>
    <message>
        <source>no data from time 0 on</source>
        <translation>时间 0 之后没有数据</translation>
    </message>
    <message>
        <source>one sample only</source>
        <translation>只有一个采样点</translation>
    </message>
    <message>
        <source>no ignition time: the file states none, and --ignition gives none</source>
        <translation>没有点燃时间：文件未列出，也未用 --ignition 给出</translation>
    </message>
    <message>
        <source>the data end before ignition (%1 s)</source>
        <translation>数据止于点燃（%1 s）之前</translation>
    </message>
    <message>
        <source>flashover (1 MW)</source>
        <translation>轰燃（1 MW）</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>没有数据</translation>
    </message>
    <message>
        <source>the HRR stays at or below 1000 kW</source>
        <translation>HRR 始终不超过 1000 kW</translation>
    </message>
    <message>
        <source>the HRR column read (%1) looks like the specimen&apos;s already: the burner is taken off it again; --hrr-col chooses the total</source>
        <translation>所读的 HRR 列（%1）似乎已是试样的：燃烧器又被扣除了一次；--hrr-col 可选总 HRR 列</translation>
    </message>
    <message>
        <source>the burner&apos;s programme (%1) from %2 s is taken off</source>
        <translation>已扣除从 %2 s 起的燃烧器程序（%1）</translation>
    </message>
    <message>
        <source>specimen&apos;s peak HRR</source>
        <translation>试样 HRR 峰值</translation>
    </message>
    <message>
        <source>specimen&apos;s THR</source>
        <translation>试样 THR</translation>
    </message>
    <message>
        <source>the file names the SBI test</source>
        <translation>文件注明为 SBI 试验</translation>
    </message>
    <message>
        <source>the file names the room corner test</source>
        <translation>文件注明为房间角落试验</translation>
    </message>
    <message>
        <source>the file names the cone calorimeter</source>
        <translation>文件注明为锥形量热仪试验</translation>
    </message>
    <message>
        <source>the file states a specimen area or an ignition time</source>
        <translation>文件列出了试样面积或点燃时间</translation>
    </message>
    <message>
        <source>rows 3 s apart up to 1500 s or later</source>
        <translation>各行间隔 3 s，延续到 1500 s 或更晚</translation>
    </message>
    <message>
        <source>HRR per area</source>
        <translation>单位面积 HRR</translation>
    </message>
    <message>
        <source>nothing in the file names a test</source>
        <translation>文件中没有注明试验类型</translation>
    </message>
    <message>
        <source>as given</source>
        <translation>按给定</translation>
    </message>
    <message>
        <source> at %1 s</source>
        <translation>，于 %1 s</translation>
    </message>
    <message>
        <source>indicative, SBI figures only: %1</source>
        <translation>仅供参考（仅依据 SBI 数据）：%1</translation>
    </message>
    <message>
        <source>no smoke class: %1</source>
        <translation>无产烟等级：%1</translation>
    </message>
</context>
<context>
    <name>Still</name>
    <message>
        <source>%1 holds no frame to show at %2 s</source>
        <translation>%1 中没有可在 %2 秒显示的帧</translation>
    </message>
    <message>
        <source>the frame of %1 at %2 s cannot be converted</source>
        <translation>%1 在 %2 秒的帧无法转换</translation>
    </message>
    <message>
        <source>%1 does not end in .png, .svg or .pdf</source>
        <translation>%1 的扩展名不是 .png、.svg 或 .pdf</translation>
    </message>
    <message>
        <source>the figure could not be made</source>
        <translation>无法生成图表</translation>
    </message>
    <message>
        <source>cannot read the curve file %1: %2</source>
        <translation>无法读取曲线文件 %1：%2</translation>
    </message>
    <message>
        <source>cannot read the frame at %1 s of %2: %3</source>
        <translation>无法读取 %2 在 %1 秒的帧：%3</translation>
    </message>
    <message>
        <source>the curve file</source>
        <translation>曲线文件</translation>
    </message>
    <message>
        <source>the source video</source>
        <translation>源视频</translation>
    </message>
    <message>
        <source>the job file</source>
        <translation>任务文件</translation>
    </message>
    <message>
        <source>wrote the figure to %1 (%2 x %3 px, %4 bytes)</source>
        <translation>图表已写入 %1（%2 x %3 像素，%4 字节）</translation>
    </message>
    <message>
        <source>write only the report figure, the whole test&apos;s chart, into this file: PNG, SVG or PDF by its extension (no video)</source>
        <translation>只把报告图（整个试验的图表）写入此文件：按扩展名为 PNG、SVG 或 PDF（不制作视频）</translation>
    </message>
    <message>
        <source>the figure over the frame of --video at this video time (default: on white)</source>
        <translation>图表放在 --video 中此视频时间的帧上（默认：白底）</translation>
    </message>
    <message>
        <source>the figure&apos;s size in pixels; a PDF is A4 wide in these proportions (default: 1920x1080)</source>
        <translation>图表的像素大小；PDF 为 A4 宽，按此比例（默认：1920x1080）</translation>
    </message>
    <message>
        <source>the figure without the results box</source>
        <translation>图表不带结果框</translation>
    </message>
    <message>
        <source>--%1 goes with --still</source>
        <translation>--%1 须与 --still 一起使用</translation>
    </message>
    <message>
        <source>--still: &apos;%1&apos; does not end in .png, .svg or .pdf</source>
        <translation>--still：“%1”的扩展名不是 .png、.svg 或 .pdf</translation>
    </message>
    <message>
        <source>--still does not go with --as-window</source>
        <translation>--still 不能与 --as-window 一起使用</translation>
    </message>
    <message>
        <source>--still-at: &apos;%1&apos; is not a video time (seconds or mm:ss.s)</source>
        <translation>--still-at：“%1”不是视频时间（秒或 mm:ss.s）</translation>
    </message>
    <message>
        <source>--still-size: &apos;%1&apos; is not WxH, two whole numbers of pixels from %2 to %3</source>
        <translation>--still-size：“%1”不是 宽x高，即两个 %2 到 %3 之间的整数像素</translation>
    </message>
</context>
</TS>
