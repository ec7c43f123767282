<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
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
</TS>
